#include "tamrixmax/imageformats/formatbase.h"

#include <vector>

namespace Tamrix {

namespace {

/// Room for the frame number that the host inserts.
constexpr std::size_t NUMBER_ROOM = 4096;

} // namespace

BMMRES ImageFormatBase::OpenOutput(BitmapInfo* const info, Bitmap* const bitmap) {
    bi.CopyImageInfo(info);
    bi.SetUpdateWindow(info->GetUpdateWindow());
    map = bitmap;
    openMode = BMM_OPEN_W;
    return BMMRES_SUCCESS;
}

std::variant<String, BMMRES> ImageFormatBase::getFrameFileName(const int frame) {
    const std::u16string_view name = bi.Name();
    std::vector<MCHAR> buffer(name.size() + NUMBER_ROOM, 0);
    if (!BMMCreateNumberedFilename(bi.Name(), frame, buffer.data())) {
        return ProcessImageIOError(&bi, BMMRES_NUMBEREDFILENAMEERROR);
    }
    return String(buffer.data());
}

} // namespace Tamrix
