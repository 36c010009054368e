#pragma once

#include "tamrixlib/math/lanes.h"

namespace Tamrix {

/// A linear colour. Some users keep an alpha in the fourth lane; it is 0 unless given.
struct alignas(16) Rgb {
    static constexpr int LANE_COUNT = 3;
    static const Rgb BLACK, WHITE;

    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;

    constexpr Rgb() = default;
    constexpr explicit Rgb(const float grey) : Rgb(grey, grey, grey) {}
    constexpr Rgb(const float r, const float g, const float b, const float a = 0.f) : r(r), g(g), b(b), a(a) {}

    /// Takes the lanes as they are; it does not convert between colour spaces.
    template <LaneVector T>
    constexpr explicit Rgb(const T& vector) : Rgb(laneCast<Rgb>(vector)) {}

    constexpr float& operator[](const int index) { return lane(*this, index); }
    constexpr float operator[](const int index) const { return lane(*this, index); }

    constexpr Rgb withAlpha(const float alpha) const { return {r, g, b, alpha}; }
    constexpr bool isBlack() const { return r == 0.f && g == 0.f && b == 0.f; }
};

inline constexpr Rgb Rgb::BLACK(0.f);
inline constexpr Rgb Rgb::WHITE(1.f);

/// Hue in degrees, saturation and value. The conversions carry the fourth lane over.
struct alignas(16) Hsv {
    static constexpr int LANE_COUNT = 3;

    float h = 0.f, s = 0.f, v = 0.f, a = 0.f;

    constexpr Hsv() = default;
    constexpr Hsv(const float h, const float s, const float v, const float a = 0.f) : h(h), s(s), v(v), a(a) {}

    constexpr float& operator[](const int index) { return lane(*this, index); }
    constexpr float operator[](const int index) const { return lane(*this, index); }

    /// Greys have hue 0.
    TAMRIXLIB_API static Hsv fromRgb(const Rgb& color);

    /// The hue may lie outside 0 to 360.
    TAMRIXLIB_API Rgb toRgb() const;
};

/// A CIE XYZ colour.
struct alignas(16) XYZ {
    static constexpr int LANE_COUNT = 3;

    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;

    constexpr XYZ() = default;
    constexpr XYZ(const float x, const float y, const float z, const float w = 0.f) : x(x), y(y), z(z), w(w) {}

    /// Takes the lanes as they are; it does not convert between colour spaces.
    template <LaneVector T>
    constexpr explicit XYZ(const T& vector) : XYZ(laneCast<XYZ>(vector)) {}

    constexpr float& operator[](const int index) { return lane(*this, index); }
    constexpr float operator[](const int index) const { return lane(*this, index); }
};

} // namespace Tamrix
