#pragma once

#include "tamrixlib/image/encoding.h"
#include "tamrixlib/image/image.h"

#include <array>
#include <cstring>

namespace Tamrix {

/// Reads the pixels of an image, which must outlive it, as linear colours under a gamma of the reader's choice.
class Texels {
public:
    Texels(const Image& image, const float gamma)
        : bytes(image.data().data()),
          format(image.descriptor().pixelFormat),
          width(image.descriptor().width),
          stride(image.descriptor().pixelFormatNumberOfBytes()),
          gamma(gamma) {
        for (int value = 0; value <= UINT8_MAX; ++value) {
            linear[value] = std::pow(float(value) / UINT8_MAX, gamma);
        }
    }

    Rgb at(const int x, const int y) const {
        const std::uint8_t* const pixel = bytes + (std::int64_t(y) * width + x) * stride;
        switch (format) {
        case Image::PixelFormat::RGB_8:
            return {linear[pixel[0]], linear[pixel[1]], linear[pixel[2]], 1.f};
        case Image::PixelFormat::RGBA_8:
            return {linear[pixel[0]], linear[pixel[1]], linear[pixel[2]], float(pixel[3]) / UINT8_MAX};
        case Image::PixelFormat::GREY_8:
            return Rgb(linear[pixel[0]]).withAlpha(1.f);
        case Image::PixelFormat::RGB_F32:
            return toLinear({floatAt(pixel, 0), floatAt(pixel, 1), floatAt(pixel, 2), 1.f});
        case Image::PixelFormat::RGBA_F32:
            return toLinear({floatAt(pixel, 0), floatAt(pixel, 1), floatAt(pixel, 2), floatAt(pixel, 3)});
        case Image::PixelFormat::GREY_F32:
            return toLinear(Rgb(floatAt(pixel, 0)).withAlpha(1.f));
        case Image::PixelFormat::RGBE:
            return toLinear(Rgbe{pixel[0], pixel[1], pixel[2], pixel[3]}.decode());
        case Image::PixelFormat::NONE:
            break;
        }
        return {};
    }

private:
    static float floatAt(const std::uint8_t* const pixel, const int channel) {
        float value = 0.f;
        std::memcpy(&value, pixel + channel * sizeof(float), sizeof(float));
        return value;
    }

    Rgb toLinear(const Rgb& stored) const { return gamma == 1.f ? stored : applyGamma(stored, gamma); }

    const std::uint8_t* bytes;
    Image::PixelFormat format;
    int width;
    int stride;
    float gamma;
    std::array<float, UINT8_MAX + 1> linear;
};

} // namespace Tamrix
