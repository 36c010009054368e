#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/scalar.h"

#include <cmath>

// The arithmetic of the value types that fill one 16-byte vector. Most have three components and a fourth lane that
// travels with the value: it is added, subtracted and scaled like the others, a quotient of two vectors keeps the
// dividend's, and comparisons and reductions ignore it.

namespace Tamrix {

template <typename T>
concept LaneVector = requires {
    T::LANE_COUNT;
};

template <typename T>
concept ThreeLaneVector = LaneVector<T> && T::LANE_COUNT == 3;

/// Lane 0 to 3, whatever the type calls it.
template <typename T>
constexpr auto& lane(T& vector, const int index) {
    auto& [v0, v1, v2, v3] = vector;
    return index == 0 ? v0 : (index == 1 ? v1 : (index == 2 ? v2 : v3));
}

/// The same four lanes as another type.
template <LaneVector TTo, LaneVector TFrom>
constexpr TTo laneCast(const TFrom& from) {
    const auto& [v0, v1, v2, v3] = from;
    return TTo(v0, v1, v2, v3);
}

/// The function applied to each component; a travelling fourth lane is kept.
template <LaneVector T, typename TFunction>
constexpr T mapLanes(const T& vector, const TFunction& function) {
    const auto& [v0, v1, v2, v3] = vector;
    return T(function(v0), function(v1), function(v2), T::LANE_COUNT == 4 ? function(v3) : v3);
}

template <LaneVector T, typename TFunction>
constexpr T mapLanes(const T& a, const T& b, const TFunction& function) {
    const auto& [a0, a1, a2, a3] = a;
    const auto& [b0, b1, b2, b3] = b;
    return T(function(a0, b0), function(a1, b1), function(a2, b2), T::LANE_COUNT == 4 ? function(a3, b3) : a3);
}

template <LaneVector T>
constexpr T operator+(const T& a, const T& b) {
    const auto& [a0, a1, a2, a3] = a;
    const auto& [b0, b1, b2, b3] = b;
    return T(a0 + b0, a1 + b1, a2 + b2, a3 + b3);
}

template <LaneVector T>
constexpr T operator-(const T& a, const T& b) {
    const auto& [a0, a1, a2, a3] = a;
    const auto& [b0, b1, b2, b3] = b;
    return T(a0 - b0, a1 - b1, a2 - b2, a3 - b3);
}

template <LaneVector T>
constexpr T operator*(const T& a, const T& b) {
    const auto& [a0, a1, a2, a3] = a;
    const auto& [b0, b1, b2, b3] = b;
    return T(a0 * b0, a1 * b1, a2 * b2, a3 * b3);
}

template <LaneVector T>
constexpr T operator/(const T& a, const T& b) {
    return mapLanes(a, b, [](const float x, const float y) { return x / y; });
}

template <LaneVector T>
constexpr T operator*(const T& vector, const float factor) {
    const auto& [v0, v1, v2, v3] = vector;
    return T(v0 * factor, v1 * factor, v2 * factor, v3 * factor);
}

template <LaneVector T>
constexpr T operator*(const float factor, const T& vector) {
    return vector * factor;
}

template <LaneVector T>
constexpr T operator/(const T& vector, const float divisor) {
    const auto& [v0, v1, v2, v3] = vector;
    return T(v0 / divisor, v1 / divisor, v2 / divisor, v3 / divisor);
}

template <LaneVector T>
constexpr T operator-(const T& vector) {
    return mapLanes(vector, [](const float x) { return -x; });
}

template <LaneVector T, typename TOperand>
constexpr T& operator+=(T& vector, const TOperand& operand) {
    return vector = vector + operand;
}

template <LaneVector T, typename TOperand>
constexpr T& operator-=(T& vector, const TOperand& operand) {
    return vector = vector - operand;
}

template <LaneVector T, typename TOperand>
constexpr T& operator*=(T& vector, const TOperand& operand) {
    return vector = vector * operand;
}

template <LaneVector T, typename TOperand>
constexpr T& operator/=(T& vector, const TOperand& operand) {
    return vector = vector / operand;
}

template <LaneVector T>
constexpr bool operator==(const T& a, const T& b) {
    const auto& [a0, a1, a2, a3] = a;
    const auto& [b0, b1, b2, b3] = b;
    return a0 == b0 && a1 == b1 && a2 == b2 && (T::LANE_COUNT == 3 || a3 == b3);
}

template <LaneVector T>
constexpr T min(const T& a, const T& b) {
    return mapLanes(a, b, [](const float x, const float y) { return y < x ? y : x; });
}

template <LaneVector T>
constexpr T max(const T& a, const T& b) {
    return mapLanes(a, b, [](const float x, const float y) { return x < y ? y : x; });
}

template <LaneVector T>
constexpr T clamp(const T& vector, const float low, const float high) {
    return mapLanes(vector, [low, high](const float x) { return clamp(x, low, high); });
}

template <LaneVector T>
constexpr T saturate(const T& vector) {
    return clamp(vector, 0.f, 1.f);
}

template <LaneVector T>
T absolute(const T& vector) {
    return mapLanes(vector, [](const float x) { return std::fabs(x); });
}

template <ThreeLaneVector T>
constexpr float minComponent(const T& vector) {
    const auto& [v0, v1, v2, v3] = vector;
    const float lower = v1 < v0 ? v1 : v0;
    return v2 < lower ? v2 : lower;
}

template <ThreeLaneVector T>
constexpr float maxComponent(const T& vector) {
    const auto& [v0, v1, v2, v3] = vector;
    const float higher = v0 < v1 ? v1 : v0;
    return higher < v2 ? v2 : higher;
}

template <ThreeLaneVector T>
constexpr float sum(const T& vector) {
    const auto& [v0, v1, v2, v3] = vector;
    return v0 + v1 + v2;
}

template <ThreeLaneVector T>
constexpr float average(const T& vector) {
    return sum(vector) / 3.f;
}

template <ThreeLaneVector TA, ThreeLaneVector TB>
constexpr float dot(const TA& a, const TB& b) {
    const auto& [a0, a1, a2, a3] = a;
    const auto& [b0, b1, b2, b3] = b;
    return a0 * b0 + a1 * b1 + a2 * b2;
}

template <ThreeLaneVector T>
bool isFinite(const T& vector) {
    const auto& [v0, v1, v2, v3] = vector;
    return std::isfinite(v0) && std::isfinite(v1) && std::isfinite(v2);
}

/// The components with one blank between them.
template <LaneVector T>
String toStr(const T& vector) {
    String text = toStr(lane(vector, 0));
    for (int i = 1; i < T::LANE_COUNT; ++i) {
        text << u' ' << lane(vector, i);
    }
    return text;
}

} // namespace Tamrix
