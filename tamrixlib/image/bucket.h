#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/pixel.h"

namespace Tamrix {

/// A rectangle of pixels: `min` lies inside it, `max` is one past it on both axes.
struct Bucket {
    Pixel min;
    Pixel max;

    constexpr int width() const { return max.x - min.x; }
    constexpr int height() const { return max.y - min.y; }
    constexpr Pixel size() const { return max - min; }
    constexpr bool isEmpty() const { return width() <= 0 || height() <= 0; }

    constexpr bool contains(const Pixel pixel) const {
        return min.x <= pixel.x && pixel.x < max.x && min.y <= pixel.y && pixel.y < max.y;
    }

    /// The pixels that both rectangles hold; empty when there are none.
    constexpr Bucket intersect(const Bucket& other) const {
        return {Tamrix::max(min, other.min), Tamrix::min(max, other.max)};
    }

    constexpr bool operator==(const Bucket&) const = default;
};

inline String toStr(const Bucket& bucket) {
    return toStr(bucket.min) + u' ' + toStr(bucket.max);
}

} // namespace Tamrix
