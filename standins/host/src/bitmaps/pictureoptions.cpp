#include "standins/host/src/bitmaps/channellayout.h"
#include "standins/host/src/bitmaps/filename.h"

#include <host/bitmapfiles.h>
#include <host/bitmapio.h>
#include <host/lifecycle.h>

namespace HostStandin {
namespace {

/// The extensions of the formats that can have each option.
constexpr std::u16string_view HALF_FLOAT_FORMATS[] = {u"exr"};
constexpr std::u16string_view DEEP_FORMATS[] = {u"png", u"tif", u"tiff"};
constexpr std::u16string_view ALPHA_FORMATS[] = {u"png", u"tif", u"tiff", u"tga", u"exr"};
constexpr std::u16string_view LAYER_FORMATS[] = {u"exr"};

bool isAmong(const MCHAR* fileName, const std::span<const std::u16string_view> extensions) {
    const MSTR extension = extensionOf(fileName);
    return std::ranges::any_of(extensions, [&](const std::u16string_view each) {
        return extension.EqualsNoCase(MSTR(std::u16string(each)).data());
    });
}

void require(const bool allowed, const MCHAR* fileName, const char* option) {
    if (!allowed) {
        throw HostError(u"\"" + MSTR(fileName) + u"\" cannot have " + MSTR::FromUTF8(option));
    }
}

} // namespace

BitmapInfo pictureFile(const MCHAR* fileName, const PictureOptions& options) {
    BitmapInfo info = pictureFile(fileName);
    require(!options.halfFloat || isAmong(fileName, HALF_FLOAT_FORMATS), fileName,
            "half floats: only OpenEXR has them");
    require(options.bits == 8 || options.bits == 16, fileName, "other depths than 8 or 16 bits");
    require(options.bits == 8 || isAmong(fileName, DEEP_FORMATS), fileName, "16 bits: only PNG and TIFF have them");
    require(!options.alpha || isAmong(fileName, ALPHA_FORMATS), fileName,
            "alpha: only PNG, TIFF, Targa and OpenEXR have it");
    if (options.halfFloat) {
        info.SetType(BMM_FLOAT_RGBA_16);
    } else if (options.bits == 16) {
        info.SetType(BMM_TRUE_64);
    }
    if (options.alpha) {
        info.SetFlags(MAP_HAS_ALPHA);
    }
    return info;
}

bool canHaveLayers(const MCHAR* fileName) {
    return isAmong(fileName, LAYER_FORMATS);
}

bool saveImage(Bitmap& bitmap, BitmapInfo info, const std::span<const ImageLayer> layers) {
    for (const ImageLayer& layer : layers) {
        if (!layer.bitmap || layer.bitmap->Width() != bitmap.Width() || layer.bitmap->Height() != bitmap.Height()) {
            BitmapIO::ProcessImageIOError(&info, u"The layer \"" + layer.name + u"\" is not the picture's size");
            return false;
        }
    }
    const LayerScope scope(layers);
    return saveImage(bitmap, std::move(info));
}

} // namespace HostStandin
