#pragma once

#include <limits>

namespace Tamrix {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float INFINITE_FLOAT = std::numeric_limits<float>::infinity();

template <typename T>
concept BuiltInNumber = std::numeric_limits<T>::is_specialized;

template <typename T>
constexpr T sqr(const T& x) {
    return x * x;
}

/// By value, so that the result cannot dangle. NaN stays NaN.
template <BuiltInNumber T>
constexpr T clamp(const T x, const T low, const T high) {
    return x < low ? low : (high < x ? high : x);
}

constexpr float saturate(const float x) {
    return clamp(x, 0.f, 1.f);
}

/// Exactly `from` at 0 and exactly `to` at 1.
template <typename T>
constexpr T lerp(const T& from, const T& to, const float amount) {
    return from * (1.f - amount) + to * amount;
}

constexpr float degToRad(const float degrees) {
    return degrees * (PI / 180.f);
}

constexpr float radToDeg(const float radians) {
    return radians * (180.f / PI);
}

} // namespace Tamrix
