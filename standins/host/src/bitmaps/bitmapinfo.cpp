#include "standins/host/src/bitmaps/filename.h"

#include <host/bitmapinfo.h>

using namespace MaxSDK::AssetManagement;

AssetUser BitmapInfo::GetAsset() const {
    return IAssetManager::GetInstance()->GetAsset(name, kBitmapAsset);
}

void BitmapInfo::SetAsset(const AssetUser& asset) {
    name = asset.GetFileName();
}

void BitmapInfo::CopyImageInfo(const BitmapInfo* from) {
    const HWND window = updateWindow;
    *this = *from;
    updateWindow = window;
}

BOOL BMMCreateNumberedFilename(const MCHAR* name, const int frame, MCHAR* result) {
    if (!name || !*name || (frame < 0 && frame != BMM_SINGLEFRAME)) {
        return FALSE;
    }
    const MSTR numbered = HostStandin::numberedFileName(name, frame);
    std::copy_n(numbered.data(), numbered.Length() + 1, result);
    return TRUE;
}

void BMMAppendSlash(MCHAR* path) {
    const std::u16string_view folder(path);
    if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') {
        std::copy_n(u"\\", 2, path + folder.size());
    }
}
