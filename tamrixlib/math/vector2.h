#pragma once

#include "tamrixlib/containers/string.h"

#include <cmath>

namespace Tamrix {

/// A point or offset in the plane.
struct Vector2 {
    static const Vector2 ZERO, ONE;

    float x = 0.f, y = 0.f;

    constexpr Vector2() = default;
    constexpr explicit Vector2(const float both) : x(both), y(both) {}
    constexpr Vector2(const float x, const float y) : x(x), y(y) {}

    constexpr float& operator[](const int index) { return index == 0 ? x : y; }
    constexpr float operator[](const int index) const { return index == 0 ? x : y; }

    friend constexpr Vector2 operator+(const Vector2 a, const Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2 a, const Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(const Vector2 a, const Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2 a, const Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2 a, const float factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Vector2 operator*(const float factor, const Vector2 a) { return a * factor; }
    friend constexpr Vector2 operator/(const Vector2 a, const float divisor) { return {a.x / divisor, a.y / divisor}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }

    constexpr Vector2& operator+=(const Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(const Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(const float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(const float divisor) { return *this = *this / divisor; }

    constexpr bool operator==(const Vector2&) const = default;
};

inline constexpr Vector2 Vector2::ZERO(0.f, 0.f);
inline constexpr Vector2 Vector2::ONE(1.f, 1.f);

constexpr float dot(const Vector2 a, const Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

constexpr float lengthSquared(const Vector2 vector) {
    return dot(vector, vector);
}

inline float length(const Vector2 vector) {
    return std::sqrt(lengthSquared(vector));
}

inline float distance(const Vector2 a, const Vector2 b) {
    return length(a - b);
}

/// A vector of no length stays as it is.
inline Vector2 normalize(const Vector2 vector) {
    const float size = length(vector);
    return size > 0.f ? vector / size : vector;
}

inline String toStr(const Vector2 vector) {
    return toStr(vector.x) << u' ' << vector.y;
}

} // namespace Tamrix
