#include "tamrixlib/image/image.h"

#include "tamrixlib/image/encoding.h"

#include <cstring>

namespace Tamrix {

namespace {

struct PixelLayout {
    int channels;
    int bytes;
};

const PixelLayout& layoutOf(const Image::PixelFormat format) {
    static constexpr PixelLayout LAYOUTS[] = {{0, 0}, {3, 3}, {4, 4}, {3, 12}, {4, 16}, {1, 1}, {1, 4}, {3, 4}};
    TAMRIX_CHECK(static_cast<unsigned>(format) < std::size(LAYOUTS));
    return LAYOUTS[static_cast<int>(format)];
}

Rgb decodePixel(const std::uint8_t* pixel, const Image::PixelFormat format) {
    const auto byte = [pixel](const int channel) { return pixel[channel] * (1.f / 255.f); };
    // The block is not aligned for floats.
    const auto real = [pixel](const int channel) {
        float value;
        std::memcpy(&value, pixel + channel * sizeof(float), sizeof(float));
        return value;
    };
    switch (format) {
        using enum Image::PixelFormat;
    case RGB_8:
        return Rgb(byte(0), byte(1), byte(2), 1.f);
    case RGBA_8:
        return Rgb(byte(0), byte(1), byte(2), byte(3));
    case RGB_F32:
        return Rgb(real(0), real(1), real(2), 1.f);
    case RGBA_F32:
        return Rgb(real(0), real(1), real(2), real(3));
    case GREY_8:
        return Rgb(byte(0), byte(0), byte(0), 1.f);
    case GREY_F32:
        return Rgb(real(0), real(0), real(0), 1.f);
    case RGBE:
        return Rgbe{pixel[0], pixel[1], pixel[2], pixel[3]}.decode();
    default:
        TAMRIX_STOP();
    }
}

} // namespace

std::int64_t Image::Descriptor::requiredBufferSize(const Pixel& size) const {
    return std::int64_t(size.x) * size.y * pixelFormatNumberOfBytes();
}

bool Image::Descriptor::isValid() const {
    return width > 0 && height > 0 && pixelFormat != PixelFormat::NONE && std::isfinite(gamma) && gamma > 0.f;
}

Image::Image(const Descriptor& descriptor, Bytes bytes) : description(descriptor), bytes(std::move(bytes)) {
    TAMRIX_CHECK(this->bytes.size() == descriptor.requiredBufferSize());
}

Rgb Image::getRgba(const int x, const int y) const {
    const std::int64_t offset = (std::int64_t(y) * description.width + x) * layoutOf(description.pixelFormat).bytes;
    const Rgb stored = decodePixel(bytes.data() + offset, description.pixelFormat);
    // Not `!=`: a gamma that is no number leaves the colour alone.
    return description.gamma < 1.f || description.gamma > 1.f ? applyGamma(stored, description.gamma) : stored;
}

int Image::getPixelFormatChannelCount(const PixelFormat format) {
    return layoutOf(format).channels;
}

int Image::getPixelFormatNumberOfBytes(const PixelFormat format) {
    return layoutOf(format).bytes;
}

} // namespace Tamrix
