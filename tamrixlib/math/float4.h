#pragma once

#include "tamrixlib/math/lanes.h"

#include <utility>

namespace Tamrix {

/// Four floats that are computed side by side.
struct alignas(16) Float4 {
    static constexpr int LANE_COUNT = 4;

    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;

    constexpr Float4() = default;
    constexpr explicit Float4(const float all) : Float4(all, all, all, all) {}
    constexpr Float4(const float x, const float y, const float z, const float w) : x(x), y(y), z(z), w(w) {}

    template <ThreeLaneVector T>
    constexpr explicit Float4(const T& vector) : Float4(laneCast<Float4>(vector)) {}

    constexpr float& operator[](const int index) { return lane(*this, index); }
    constexpr float operator[](const int index) const { return lane(*this, index); }
};

/// The outcome of comparing two Float4 lane by lane.
struct Bool4 {
    bool x = false, y = false, z = false, w = false;

    constexpr bool any() const { return x || y || z || w; }
    constexpr bool all() const { return x && y && z && w; }
    constexpr Bool4 operator!() const { return {!x, !y, !z, !w}; }
};

constexpr Bool4 operator<(const Float4& a, const Float4& b) {
    return {a.x < b.x, a.y < b.y, a.z < b.z, a.w < b.w};
}

constexpr Bool4 operator<=(const Float4& a, const Float4& b) {
    return {a.x <= b.x, a.y <= b.y, a.z <= b.z, a.w <= b.w};
}

constexpr Bool4 operator>(const Float4& a, const Float4& b) {
    return b < a;
}

constexpr Bool4 operator>=(const Float4& a, const Float4& b) {
    return b <= a;
}

constexpr Float4 select(const Bool4 mask, const Float4& ifTrue, const Float4& ifFalse) {
    return {mask.x ? ifTrue.x : ifFalse.x, mask.y ? ifTrue.y : ifFalse.y, mask.z ? ifTrue.z : ifFalse.z,
            mask.w ? ifTrue.w : ifFalse.w};
}

// Fast approximations. Pictures depend on their exact errors, so they must not be made more precise.

TAMRIXLIB_API Float4 sin(const Float4& x);
TAMRIXLIB_API Float4 cos(const Float4& x);

/// The sines first, the cosines second.
TAMRIXLIB_API std::pair<Float4, Float4> sincos(const Float4& x);

/// Good to about three decimals.
TAMRIXLIB_API Float4 atan(const Float4& x);
TAMRIXLIB_API Float4 acos(const Float4& x);

TAMRIXLIB_API Float4 exp(const Float4& x);

/// NaN for zero and below.
TAMRIXLIB_API Float4 log(const Float4& x);

/// Good to about four digits, also at 0, where it is not exactly 1.
TAMRIXLIB_API Float4 exp2Approx(const Float4& x);

/// Ignores the sign; 0 gives -127.
TAMRIXLIB_API Float4 log2Approx(const Float4& x);

/// exp2Approx of log2Approx(base) times the exponent.
TAMRIXLIB_API Float4 powApprox(const Float4& base, const Float4& exponent);

/// powApprox of each component, such as for a display gamma. The fourth lane is kept.
template <ThreeLaneVector T>
T powApprox(const T& base, const float exponent) {
    const Float4 power = powApprox(Float4(base), Float4(exponent));
    return T(power.x, power.y, power.z, base[3]);
}

} // namespace Tamrix
