#pragma once

#include "tamrixlib/math/matrix.h"

namespace Tamrix {

/// An axis-aligned box, its faces included. Empty by default.
struct Bbox {
    static constexpr int CORNER_COUNT = 8;

    Pos min = Pos(INFINITE_FLOAT);
    Pos max = Pos(-INFINITE_FLOAT);

    constexpr Bbox() = default;
    constexpr Bbox(const Pos& min, const Pos& max) : min(min), max(max) {}

    constexpr bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    constexpr Dir size() const { return isEmpty() ? Dir::ZERO : max - min; }
    constexpr Pos center() const { return (min + max) * 0.5f; }

    /// Bits 0, 1 and 2 of the index choose the upper side in X, Y and Z.
    constexpr Pos corner(const int index) const {
        return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    }

    constexpr bool contains(const Pos& point) const {
        return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y && min.z <= point.z &&
               point.z <= max.z;
    }

    constexpr void extend(const Pos& point) { extend(Bbox(point, point)); }

    constexpr void extend(const Bbox& other) {
        min = Tamrix::min(min, other.min);
        max = Tamrix::max(max, other.max);
    }

    /// The box around this one's transformed corners.
    constexpr Bbox transformed(const AffineTm& tm) const {
        Bbox result;
        for (int i = 0; i < CORNER_COUNT && !isEmpty(); ++i) {
            result.extend(tm * corner(i));
        }
        return result;
    }

    constexpr bool operator==(const Bbox&) const = default;
};

} // namespace Tamrix
