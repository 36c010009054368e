#pragma once

// Between the host's types and the base library's. A fourth lane is 0 unless the source has an alpha.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/bbox.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"

#include <host/color.h>
#include <host/types.h>

namespace Tamrix {

constexpr Pos toPos(const Point3& point) {
    return {point.x, point.y, point.z};
}

constexpr Dir toDir(const Point3& vector) {
    return {vector.x, vector.y, vector.z};
}

constexpr Vector2 toVector2(const Point2& point) {
    return {point.x, point.y};
}

constexpr Rgb toRgb(const Color& color) {
    return {color.r, color.g, color.b};
}

constexpr Rgb toRgb(const AColor& color) {
    return {color.r, color.g, color.b, color.a};
}

/// Both apply alike: the host's rows become our columns.
constexpr AffineTm toAffineTm(const Matrix3& tm) {
    return AffineTm::fromColumns(toDir(tm[0]), toDir(tm[1]), toDir(tm[2]), toPos(tm[3]));
}

constexpr Bbox toBbox(const Box3& box) {
    return box.IsEmpty() ? Bbox() : Bbox(toPos(box.pmin), toPos(box.pmax));
}

inline String fromMstr(const MSTR& text) {
    return text.data();
}

template <ThreeLaneVector T>
constexpr Point3 toPoint3(const T& vector) {
    return {vector[0], vector[1], vector[2]};
}

constexpr Point2 toPoint2(const Vector2 point) {
    return {point.x, point.y};
}

constexpr Color toColor(const Rgb& color) {
    return {color.r, color.g, color.b};
}

constexpr AColor toAColor(const Rgb& color) {
    return {color.r, color.g, color.b, color.a};
}

constexpr Matrix3 toMatrix3(const AffineTm& tm) {
    return {toPoint3(tm.column(0)), toPoint3(tm.column(1)), toPoint3(tm.column(2)), toPoint3(tm.getTranslation())};
}

constexpr Box3 toBox3(const Bbox& box) {
    return box.isEmpty() ? Box3() : Box3(toPoint3(box.min), toPoint3(box.max));
}

inline MSTR toMstr(const String& text) {
    return text.cStr();
}

} // namespace Tamrix
