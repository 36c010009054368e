#include "tamrixmax/fbwindows/hostbitmaps.h"

#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmaxshared/bitmaps.h"

#include <engine/framebuffer.h>

namespace Tamrix {

namespace {

constexpr const char16_t* COPY_TITLE = u"Copy of Tamrix VFB";

} // namespace

OwnedBitmap createOutputBitmap(BitmapInfo& info, const IFrameBuffer& frameBuffer) {
    Utils::setupBitmapInfo(info, frameBuffer.getSize());
    if (String(info.Name()).toLowerCaseCopy().endsWith(u".png")) {
        info.SetType(BMM_TRUE_64);
    }
    return OwnedBitmap(TheManager->Create(&info));
}

void showCopyInHost(const IFrameBuffer& frameBuffer, const int channel, const Flags<Utils::VfbCopy> flags,
                    Bitmap* const renderStateSource) {
    BitmapInfo info;
    OwnedBitmap copy = createOutputBitmap(info, frameBuffer);
    if (!copy) {
        return;
    }
    Utils::vfbToMax(frameBuffer, channel, copy.get(), {Pixel::ZERO, frameBuffer.getSize()}, flags);
    if (renderStateSource) {
        DummyStorageIo::copyToBitmap(renderStateSource, copy.get());
    }
    copy.release()->Display(COPY_TITLE, BMM_CN, FALSE, TRUE);
}

} // namespace Tamrix
