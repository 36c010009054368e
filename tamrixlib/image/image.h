#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/image/imageformats.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

namespace Io {
class SeekableBinaryInputStream;
}

/// A picture as read from a file, kept in a compact pixel format. Row 0 is the bottom row.
class TAMRIXLIB_API Image {
public:
    enum class PixelFormat { NONE, RGB_8, RGBA_8, RGB_F32, RGBA_F32, GREY_8, GREY_F32, RGBE };

    struct TAMRIXLIB_API Descriptor {
        int width = 0;
        int height = 0;
        PixelFormat pixelFormat = PixelFormat::NONE;
        /// The exponent that makes a stored colour value linear.
        float gamma = 1.f;

        int pixelFormatChannelCount() const { return getPixelFormatChannelCount(pixelFormat); }
        int pixelFormatNumberOfBytes() const { return getPixelFormatNumberOfBytes(pixelFormat); }
        std::int64_t requiredBufferSize() const { return requiredBufferSize(Pixel(width, height)); }
        std::int64_t requiredBufferSize(const Pixel& size) const;
        bool isValid() const;
    };

    using Bytes = Array64<std::uint8_t>;

    Image() = default;
    /// The bytes hold the rows with nothing between them.
    Image(const Descriptor& descriptor, Bytes bytes);
    /// Reads a file, by default in the format of its extension. Every failure throws an Exception.
    explicit Image(const Io::Path& path, Optional<ImageFormat> format = {});
    /// Reads the file that begins at the stream's position.
    Image(Io::SeekableBinaryInputStream& stream, ImageFormat format);

    Image(Image&&) = default;
    Image& operator=(Image&&) = default;

    const Descriptor& descriptor() const { return description; }
    const Bytes& data() const& { return bytes; }
    Bytes&& data() && { return std::move(bytes); }

    /// The linear colour, with alpha in the fourth lane. The position is not checked.
    Rgb getRgba(int x, int y) const;

    static int getPixelFormatChannelCount(PixelFormat format);
    static int getPixelFormatNumberOfBytes(PixelFormat format);

private:
    Descriptor description;
    Bytes bytes;
};

} // namespace Tamrix
