#include "tamrixmax/fbwindows/saveall.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixmax/fbwindows/hostbitmaps.h"
#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <engine/framebuffer.h>
#include <host/bitmap.h>

namespace Tamrix {

namespace {

constexpr Flags<Utils::VfbCopy> AS_SEEN = {Utils::VfbCopy::TONE_MAPPING, Utils::VfbCopy::RENDER_STAMP,
                                           Utils::VfbCopy::FULL_COPY};

/// At the last dot of the file's own name; a dot in a folder's does not count.
std::pair<String, String> splitExtension(const String& name) {
    const int separator = name.findLastOf(u"\\/");
    const int dot = name.findLastOf(u'.');
    if (dot == String::nPos || (separator != String::nPos && dot < separator)) {
        return {name, {}};
    }
    return {name.getSubstr(0, dot), name.getSubstr(dot)};
}

} // namespace

bool saveAllVfbElements(const IFrameBuffer& frameBuffer, Bitmap* const source, const BitmapInfo& output) {
    const auto [base, extension] = splitExtension(String(output.Name()));
    BitmapInfo info = output;
    const OwnedBitmap working = createOutputBitmap(info, frameBuffer);
    if (!working) {
        return false;
    }
    bool allWritten = true;
    for (int channel = BEAUTY_CHANNEL; channel < frameBuffer.getChannelCount(); ++channel) {
        Utils::vfbToMax(frameBuffer, channel, working.get(), {Pixel::ZERO, frameBuffer.getSize()}, AS_SEEN);
        String name = base + extension;
        if (channel == BEAUTY_CHANNEL) {
            DummyStorageIo::copyToBitmap(source, working.get(), &info);
        } else {
            DummyStorageIo::removeFrom(working.get());
            name = base + u"_" + Str::escapeFilename(frameBuffer.getChannelName(channel)) + extension;
        }
        info.SetName(name.cStr());
        const bool opened = working->OpenOutput(&info) == BMMRES_SUCCESS;
        const bool written = opened && working->Write(&info, BMM_SINGLEFRAME) == BMMRES_SUCCESS;
        if (opened) {
            working->Close(&info);
        }
        allWritten = allWritten && written;
    }
    return allWritten;
}

} // namespace Tamrix
