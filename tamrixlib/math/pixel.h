#pragma once

#include "tamrixlib/containers/string.h"

namespace Tamrix {

/// The coordinates of a pixel, or a size in pixels.
struct Pixel {
    static const Pixel ZERO, ONE;

    int x = 0, y = 0;

    constexpr Pixel() = default;
    constexpr Pixel(const int x, const int y) : x(x), y(y) {}

    constexpr int& operator[](const int index) { return index == 0 ? x : y; }
    constexpr int operator[](const int index) const { return index == 0 ? x : y; }

    /// The number of pixels in a picture of this size.
    constexpr std::int64_t area() const { return std::int64_t(x) * y; }

    friend constexpr Pixel operator+(const Pixel a, const Pixel b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Pixel operator-(const Pixel a, const Pixel b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Pixel operator*(const Pixel a, const int factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Pixel operator/(const Pixel a, const int divisor) { return {a.x / divisor, a.y / divisor}; }
    constexpr Pixel operator-() const { return {-x, -y}; }

    constexpr Pixel& operator+=(const Pixel other) { return *this = *this + other; }
    constexpr Pixel& operator-=(const Pixel other) { return *this = *this - other; }

    constexpr bool operator==(const Pixel&) const = default;
};

inline constexpr Pixel Pixel::ZERO(0, 0);
inline constexpr Pixel Pixel::ONE(1, 1);

constexpr Pixel min(const Pixel a, const Pixel b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
}

constexpr Pixel max(const Pixel a, const Pixel b) {
    return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
}

inline String toStr(const Pixel pixel) {
    return toStr(pixel.x) << u' ' << pixel.y;
}

} // namespace Tamrix
