#include "tamrixlib/ui/shell.h"

#include <windows/display.h>
#include <windows/shell.h>

namespace Tamrix::Utils {

namespace {

bool openWithShell(const String& target) {
    constexpr INT_PTR HIGHEST_ERROR = 32;
    const HINSTANCE result = ShellExecuteW(nullptr, u"open", target.cStr(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > HIGHEST_ERROR;
}

} // namespace

bool openFileInFolder(const Io::Path& path) {
    ITEMIDLIST* item = ILCreateFromPathW(path.nativeStr().cStr());
    if (!item) {
        return false;
    }
    const HRESULT result = SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
    ILFree(item);
    return result == S_OK;
}

bool openFolderUi(const Io::Path& path) {
    return openFileUi(path);
}

bool openFileUi(const Io::Path& path) {
    return openWithShell(path.nativeStr());
}

bool openInBrowser(const String& url) {
    return openWithShell(url);
}

} // namespace Tamrix::Utils
