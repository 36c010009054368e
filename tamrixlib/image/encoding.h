#pragma once

#include "tamrixlib/math/rgb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tamrix {

/// The gamma of pictures with integer channels.
inline constexpr float PICTURE_GAMMA = 2.2f;

/// Raises the magnitude of red, green and blue to a power. Signs and the fourth lane stay.
inline Rgb applyGamma(const Rgb& color, const float exponent) {
    const auto raise = [exponent](const float c) { return std::copysign(std::pow(std::abs(c), exponent), c); };
    return Rgb(raise(color.r), raise(color.g), raise(color.b), color.a);
}

/// A Radiance pixel: three mantissas that share an exponent.
struct Rgbe {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t e = 0;

    static constexpr int EXPONENT_BIAS = 128;

    static Rgbe encode(const Rgb& color) {
        const float largest = std::max({color.r, color.g, color.b});
        if (!(largest > 1e-32f)) {
            return {};
        }
        if (std::isinf(largest)) {
            return {UINT8_MAX, UINT8_MAX, UINT8_MAX, UINT8_MAX};
        }
        int exponent = 0;
        const float scale = std::frexp(largest, &exponent) * 255.9999f / largest;
        const auto mantissa = [scale](const float c) { return static_cast<std::uint8_t>(c > 0.f ? c * scale : 0.f); };
        const auto biased = static_cast<std::uint8_t>(exponent + EXPONENT_BIAS);
        return {mantissa(color.r), mantissa(color.g), mantissa(color.b), biased};
    }

    /// With 1 in the fourth lane.
    Rgb decode() const {
        constexpr int MANTISSA_BITS = 8;
        const float scale = e == 0 ? 0.f : static_cast<float>(std::ldexp(1.0, e - EXPONENT_BIAS - MANTISSA_BITS));
        return Rgb((r + 0.5f) * scale, (g + 0.5f) * scale, (b + 0.5f) * scale, 1.f);
    }
};

} // namespace Tamrix
