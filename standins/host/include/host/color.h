#pragma once

#include <host/math.h>

#include <algorithm>
#include <cstdint>

/// Red, green and blue, where 1 is white.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b) {}
    constexpr Color(const Point3& p) : r(p.x), g(p.y), b(p.z) {}
    /// From a COLORREF.
    constexpr explicit Color(std::uint32_t rgb)
        : r(float(rgb & 0xff) / 255.f), g(float(rgb >> 8 & 0xff) / 255.f), b(float(rgb >> 16 & 0xff) / 255.f) {}

    constexpr operator Point3() const { return {r, g, b}; }

    /// As a COLORREF, each channel clamped and rounded.
    constexpr std::uint32_t toRGB() const { return toByte(r) | toByte(g) << 8 | toByte(b) << 16; }

    constexpr float& operator[](int i) { return i == 0 ? r : i == 1 ? g : b; }
    constexpr const float& operator[](int i) const { return i == 0 ? r : i == 1 ? g : b; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator+(const Color& c) const { return {r + c.r, g + c.g, b + c.b}; }
    constexpr Color operator-(const Color& c) const { return {r - c.r, g - c.g, b - c.b}; }
    constexpr Color operator*(const Color& c) const { return {r * c.r, g * c.g, b * c.b}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s}; }
    constexpr Color& operator+=(const Color& c) { return *this = *this + c; }
    constexpr Color& operator-=(const Color& c) { return *this = *this - c; }
    constexpr Color& operator*=(const Color& c) { return *this = *this * c; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    constexpr Color& operator/=(float s) { return *this = *this / s; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }

    constexpr void Black() { *this = Color(); }
    constexpr void White() { *this = {1.f, 1.f, 1.f}; }
    constexpr void ClampMin() { *this = {std::max(r, 0.f), std::max(g, 0.f), std::max(b, 0.f)}; }
    constexpr void ClampMax() { *this = {std::min(r, 1.f), std::min(g, 1.f), std::min(b, 1.f)}; }
    constexpr void ClampMinMax() {
        ClampMin();
        ClampMax();
    }

private:
    static constexpr std::uint32_t toByte(float channel) {
        return channel > 0.f ? std::uint32_t(std::min(channel, 1.f) * 255.f + 0.5f) : 0;
    }
};

/// A colour with alpha. Arithmetic treats all four channels alike.
struct AColor {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;

    constexpr AColor() = default;
    constexpr AColor(float r, float g, float b, float a = 1.f) : r(r), g(g), b(b), a(a) {}
    constexpr AColor(const Color& c, float a = 1.f) : r(c.r), g(c.g), b(c.b), a(a) {}
    constexpr explicit AColor(const Point4& p) : r(p.x), g(p.y), b(p.z), a(p.w) {}

    constexpr explicit operator Color() const { return {r, g, b}; }
    constexpr explicit operator Point4() const { return {r, g, b, a}; }

    constexpr float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    constexpr const float& operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    constexpr bool operator==(const AColor&) const = default;

    constexpr AColor operator+(const AColor& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr AColor operator-(const AColor& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr AColor operator*(const AColor& c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr AColor operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr AColor operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr AColor& operator+=(const AColor& c) { return *this = *this + c; }
    constexpr AColor& operator-=(const AColor& c) { return *this = *this - c; }
    constexpr AColor& operator*=(const AColor& c) { return *this = *this * c; }
    constexpr AColor& operator*=(float s) { return *this = *this * s; }
    constexpr AColor& operator/=(float s) { return *this = *this / s; }
    friend constexpr AColor operator*(float s, const AColor& c) { return c * s; }

    /// Both are opaque.
    constexpr void Black() { *this = {0.f, 0.f, 0.f, 1.f}; }
    constexpr void White() { *this = {1.f, 1.f, 1.f, 1.f}; }

    constexpr void ClampMinMax() {
        for (int i = 0; i < 4; ++i) {
            (*this)[i] = std::clamp((*this)[i], 0.f, 1.f);
        }
    }
};

/// The mean of red, green and blue.
constexpr float Intens(const Color& c) {
    return (c.r + c.g + c.b) / 3.f;
}

constexpr float Intens(const AColor& c) {
    return (c.r + c.g + c.b) / 3.f;
}

constexpr float MaxVal(const Color& c) {
    return std::max({c.r, c.g, c.b});
}

constexpr float MinVal(const Color& c) {
    return std::min({c.r, c.g, c.b});
}
