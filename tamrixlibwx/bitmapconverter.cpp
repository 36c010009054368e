#include "tamrixlibwx/bitmapconverter.h"

#include "tamrixlib/color/channelbyte.h"
#include "tamrixlib/image/image.h"

#include <wx/rawbmp.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

constexpr int RGB_DEPTH = 24;
constexpr int RGBA_DEPTH = 32;

template <typename TPixelData>
constexpr bool HAS_ALPHA = std::is_same_v<TPixelData, wxAlphaPixelData>;

/// Calls `visit(x, y, pixel)` with direct access to each pixel. wxPixelData needs a bitmap that it may change.
template <typename TPixelData, typename TVisitor>
void forEachPixel(wxBitmap& bitmap, const TVisitor& visit) {
    TPixelData data(bitmap);
    TAMRIX_CHECK(data);
    typename TPixelData::Iterator pixel(data);
    for (int y = 0; y < data.GetHeight(); ++y) {
        pixel.MoveTo(data, 0, y);
        for (int x = 0; x < data.GetWidth(); ++x, ++pixel) {
            visit(x, y, pixel);
        }
    }
}

template <typename TPixelData>
BitmapImpl<Rgb> readPixels(wxBitmap bitmap) {
    BitmapImpl<Rgb> result(bitmap.GetWidth(), bitmap.GetHeight());
    forEachPixel<TPixelData>(bitmap, [&](const int x, const int y, auto& pixel) {
        const float alpha = HAS_ALPHA<TPixelData> ? byteToChannel(pixel.Alpha()) : 1.f;
        result(x, y) =
            Rgb(byteToChannel(pixel.Red()), byteToChannel(pixel.Green()), byteToChannel(pixel.Blue()), alpha);
    });
    return result;
}

template <typename TPixelData>
wxBitmap writePixels(const BitmapImpl<Rgb>& source) {
    wxBitmap result(source.width(), source.height(), HAS_ALPHA<TPixelData> ? RGBA_DEPTH : RGB_DEPTH);
    forEachPixel<TPixelData>(result, [&](const int x, const int y, auto& pixel) {
        const Rgb& color = source(x, y);
        pixel.Red() = channelToByte(color.r);
        pixel.Green() = channelToByte(color.g);
        pixel.Blue() = channelToByte(color.b);
        if constexpr (HAS_ALPHA<TPixelData>) {
            pixel.Alpha() = static_cast<std::uint8_t>(channelToByteRange(color.a));
        }
    });
    return result;
}

} // namespace

wxImage BitmapConverter::tamrixImageToWxImage(const Image& image) {
    const Image::Descriptor& descriptor = image.descriptor();
    const float exponent = 1.f / descriptor.gamma;
    const auto encode = [exponent](const float value) {
        return channelToByte(exponent == 1.f ? value : std::pow(value, exponent));
    };

    wxImage result(descriptor.width, descriptor.height, false);
    const bool hasAlpha =
        descriptor.pixelFormat == Image::PixelFormat::RGBA_8 || descriptor.pixelFormat == Image::PixelFormat::RGBA_F32;
    if (hasAlpha) {
        result.SetAlpha();
    }
    for (int y = 0; y < descriptor.height; ++y) {
        const int row = descriptor.height - 1 - y;
        for (int x = 0; x < descriptor.width; ++x) {
            const Rgb color = image.getRgba(x, y);
            result.SetRGB(x, row, encode(color.r), encode(color.g), encode(color.b));
            if (hasAlpha) {
                result.SetAlpha(x, row, encode(color.a));
            }
        }
    }
    return result;
}

wxBitmap BitmapConverter::tamrixImageToWxBitmap(const Image& image) {
    return wxBitmap(tamrixImageToWxImage(image));
}

RgbBytes Wx::toRgbBytes(const Rgb& color) {
    return {channelToByte(color.r), channelToByte(color.g), channelToByte(color.b)};
}

Expected<BitmapImpl<Rgb>> Wx::toRgbBitmap(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        return BitmapImpl<Rgb>();
    }
    switch (bitmap.GetDepth()) {
    case RGB_DEPTH:
        return readPixels<wxNativePixelData>(bitmap);
    case RGBA_DEPTH:
        return readPixels<wxAlphaPixelData>(bitmap);
    default:
        return makeUnexpected(u"Bitmap has unsupported bit depth.");
    }
}

wxBitmap Wx::toWxBitmap(const BitmapImpl<Rgb>& bitmap, const bool withAlpha) {
    if (bitmap.isEmpty()) {
        return {};
    }
    return withAlpha ? writePixels<wxAlphaPixelData>(bitmap) : writePixels<wxNativePixelData>(bitmap);
}

} // namespace Tamrix
