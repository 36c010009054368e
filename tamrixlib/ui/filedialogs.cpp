#include "tamrixlib/ui/filedialogs.h"

#include "tamrixlib/ui/windowutils.h"

#include <windows/display.h>
#include <windows/filedialogs.h>
#include <windows/toolkit.h>

namespace Tamrix {

namespace {

using Kind = FileDialogRequest::Kind;

FileDialogRequest requestFor(const Kind kind, const String& message, const String& wildcard, const Io::Path& directory,
                             const String& fileName = {}) {
    return {.kind = kind,
            .title = message.cStr(),
            .filter = wildcard.cStr(),
            .directory = directory.nativeStr().cStr(),
            .fileName = fileName.cStr()};
}

Stack<Io::Path> choosePaths(const WindowHandle parent, const FileDialogRequest& request) {
    const DialogParentWrapper wrapper(parent);
    const WindowDisabler disabler(parent);
    Stack<Io::Path> paths;
    for (const std::u16string& path : ShowFileDialog(wrapper.get(), request)) {
        paths.emplace(String(path));
    }
    return paths;
}

Io::Path choosePath(const WindowHandle parent, const FileDialogRequest& request) {
    const Stack<Io::Path> paths = choosePaths(parent, request);
    return paths.isEmpty() ? Io::Path() : paths.front();
}

} // namespace

DialogParentWrapper::DialogParentWrapper(const WindowHandle window)
    : topLevel(wxFindWinFromHandle(GetAncestor(window, GA_ROOT))) {}

namespace Utils {

Io::Path dirSelectDlg(const WindowHandle parent, const String& message, const Io::Path& defaultPath) {
    return choosePath(parent, requestFor(Kind::FOLDER, message, {}, defaultPath));
}

Io::Path filenameOpenDlg(const WindowHandle parent, const String& message, const String& wildcard,
                         const Io::Path& defaultPath) {
    return choosePath(parent,
                      requestFor(Kind::OPEN, message, wildcard, defaultPath.parentDirectory(), defaultPath.fileName()));
}

Io::Path filenameSaveDlg(const WindowHandle parent, const String& message, const String& wildcard,
                         const Flags<FileSelect> flags, const Io::Path& defaultPath) {
    FileDialogRequest request =
        requestFor(Kind::SAVE, message, wildcard, defaultPath.parentDirectory(), defaultPath.fileName());
    request.askBeforeOverwriting = flags.has(FileSelect::OVERWRITE_PROMPT);
    return choosePath(parent, request);
}

Stack<Io::Path> multiFilenameOpenDlg(const WindowHandle parent, const String& message, const String& wildcard,
                                     const Io::Path& defaultDirectory) {
    return choosePaths(parent, requestFor(Kind::OPEN_MULTIPLE, message, wildcard, defaultDirectory));
}

} // namespace Utils

} // namespace Tamrix
