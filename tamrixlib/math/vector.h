#pragma once

#include "tamrixlib/math/lanes.h"

namespace Tamrix {

/// A direction or offset in space. It need not have unit length.
struct alignas(16) Dir {
    static constexpr int LANE_COUNT = 3;
    static const Dir ZERO, UNIT_X, UNIT_Y, UNIT_Z;

    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;

    constexpr Dir() = default;
    constexpr explicit Dir(const float all) : Dir(all, all, all) {}
    constexpr Dir(const float x, const float y, const float z, const float w = 0.f) : x(x), y(y), z(z), w(w) {}

    template <LaneVector T>
    constexpr explicit Dir(const T& vector) : Dir(laneCast<Dir>(vector)) {}

    constexpr float& operator[](const int index) { return lane(*this, index); }
    constexpr float operator[](const int index) const { return lane(*this, index); }
};

inline constexpr Dir Dir::ZERO(0.f, 0.f, 0.f);
inline constexpr Dir Dir::UNIT_X(1.f, 0.f, 0.f);
inline constexpr Dir Dir::UNIT_Y(0.f, 1.f, 0.f);
inline constexpr Dir Dir::UNIT_Z(0.f, 0.f, 1.f);

/// A point in space. Unlike a Dir, it is moved by the translation of a transform.
struct alignas(16) Pos {
    static constexpr int LANE_COUNT = 3;
    static const Pos ZERO;

    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;

    constexpr Pos() = default;
    constexpr explicit Pos(const float all) : Pos(all, all, all) {}
    constexpr Pos(const float x, const float y, const float z, const float w = 0.f) : x(x), y(y), z(z), w(w) {}

    template <LaneVector T>
    constexpr explicit Pos(const T& vector) : Pos(laneCast<Pos>(vector)) {}

    constexpr float& operator[](const int index) { return lane(*this, index); }
    constexpr float operator[](const int index) const { return lane(*this, index); }
};

inline constexpr Pos Pos::ZERO(0.f, 0.f, 0.f);

constexpr Dir operator-(const Pos& to, const Pos& from) {
    return {to.x - from.x, to.y - from.y, to.z - from.z, to.w - from.w};
}

constexpr Pos operator+(const Pos& point, const Dir& offset) {
    return {point.x + offset.x, point.y + offset.y, point.z + offset.z, point.w + offset.w};
}

constexpr Pos operator-(const Pos& point, const Dir& offset) {
    return {point.x - offset.x, point.y - offset.y, point.z - offset.z, point.w - offset.w};
}

constexpr Dir cross(const Dir& a, const Dir& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr float lengthSquared(const Dir& vector) {
    return dot(vector, vector);
}

inline float length(const Dir& vector) {
    return std::sqrt(lengthSquared(vector));
}

inline float distance(const Pos& a, const Pos& b) {
    return length(a - b);
}

/// A vector of no length stays as it is.
inline Dir normalize(const Dir& vector) {
    const float size = length(vector);
    return size > 0.f ? vector / size : vector;
}

} // namespace Tamrix
