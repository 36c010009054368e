#pragma once

#include "tamrixlib/math/float4.h"
#include "tamrixlib/math/vector.h"

namespace Tamrix {

/// A 3x3 matrix that multiplies column vectors. The identity by default.
struct TAMRIXLIB_API Matrix33 {
    Dir rows[3] = {Dir::UNIT_X, Dir::UNIT_Y, Dir::UNIT_Z};

    constexpr Matrix33() = default;
    constexpr Matrix33(const Dir& row0, const Dir& row1, const Dir& row2) : rows{row0, row1, row2} {}

    static constexpr Matrix33 fromColumns(const Dir& x, const Dir& y, const Dir& z) {
        return Matrix33(x, y, z).transposed();
    }

    /// A right-handed orthonormal basis whose third column is the given unit vector.
    static Matrix33 basisAround(const Dir& normal);

    constexpr Dir& operator[](const int row) { return rows[row]; }
    constexpr const Dir& operator[](const int row) const { return rows[row]; }
    constexpr Dir column(const int index) const { return {rows[0][index], rows[1][index], rows[2][index]}; }

    constexpr Matrix33 transposed() const { return {column(0), column(1), column(2)}; }
    constexpr float determinant() const { return dot(rows[0], cross(rows[1], rows[2])); }

    /// All zeros for a matrix that has no inverse.
    Matrix33 inverse() const;

    template <ThreeLaneVector T>
    constexpr T operator*(const T& vector) const {
        return T(dot(rows[0], vector), dot(rows[1], vector), dot(rows[2], vector), vector[3]);
    }

    /// Applies `first`, then this.
    Matrix33 operator*(const Matrix33& first) const;

    constexpr bool operator==(const Matrix33&) const = default;
};

/// An affine transform of column vectors: each row is a row of the linear part followed by its translation.
/// The identity by default.
struct TAMRIXLIB_API AffineTm {
    Float4 rows[3] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};

    constexpr AffineTm() = default;
    constexpr AffineTm(const Float4& row0, const Float4& row1, const Float4& row2) : rows{row0, row1, row2} {}

    constexpr explicit AffineTm(const Matrix33& linear, const Pos& origin = Pos::ZERO)
        : AffineTm(fromColumns(linear.column(0), linear.column(1), linear.column(2), origin)) {}

    /// The transform that takes the three axes and the origin to the given ones.
    static constexpr AffineTm fromColumns(const Dir& x, const Dir& y, const Dir& z, const Pos& origin) {
        return {{x.x, y.x, z.x, origin.x}, {x.y, y.y, z.y, origin.y}, {x.z, y.z, z.z, origin.z}};
    }

    static constexpr AffineTm translation(const Dir& offset) { return AffineTm(Matrix33(), Pos(offset)); }

    static constexpr AffineTm scale(const Dir& factors) {
        return {{factors.x, 0.f, 0.f, 0.f}, {0.f, factors.y, 0.f, 0.f}, {0.f, 0.f, factors.z, 0.f}};
    }

    /// Counter-clockwise as seen from the tip of the unit axis.
    static AffineTm rotation(const Dir& axis, float radians);

    constexpr Float4& operator[](const int row) { return rows[row]; }
    constexpr const Float4& operator[](const int row) const { return rows[row]; }

    /// Where the X, Y or Z axis goes.
    constexpr Dir column(const int index) const { return {rows[0][index], rows[1][index], rows[2][index]}; }
    constexpr Pos getTranslation() const { return {rows[0].w, rows[1].w, rows[2].w}; }
    constexpr Matrix33 getLinear() const { return Matrix33::fromColumns(column(0), column(1), column(2)); }
    constexpr float determinant() const { return getLinear().determinant(); }

    constexpr void setTranslation(const Pos& origin) {
        rows[0].w = origin.x;
        rows[1].w = origin.y;
        rows[2].w = origin.z;
    }

    /// All zeros for a transform that has no inverse.
    AffineTm inverse() const;

    /// Applies the linear part alone, to a direction or a colour. The fourth lane is kept.
    template <ThreeLaneVector T>
    constexpr T transformDir(const T& vector) const {
        const auto& [x, y, z, carried] = vector;
        return T(rows[0].x * x + rows[0].y * y + rows[0].z * z, rows[1].x * x + rows[1].y * y + rows[1].z * z,
                 rows[2].x * x + rows[2].y * y + rows[2].z * z, carried);
    }

    /// Applies the whole transform, to a point or a colour. The fourth lane is kept.
    template <ThreeLaneVector T>
    constexpr T transformPoint(const T& point) const {
        return transformDir(point) + T(rows[0].w, rows[1].w, rows[2].w);
    }

    /// The unit normal of the transformed surface. It inverts the linear part on every call.
    Dir transformNormal(const Dir& normal) const;

    constexpr Pos operator*(const Pos& point) const { return transformPoint(point); }
    constexpr Dir operator*(const Dir& direction) const { return transformDir(direction); }

    /// Applies `first`, then this.
    AffineTm operator*(const AffineTm& first) const;

    constexpr bool operator==(const AffineTm&) const = default;
};

inline constexpr AffineTm AFFINETM_IDENTITY;

/// Blends the matrices element by element.
constexpr AffineTm lerp(const AffineTm& from, const AffineTm& to, const float amount) {
    return {lerp(from[0], to[0], amount), lerp(from[1], to[1], amount), lerp(from[2], to[2], amount)};
}

/// The twelve numbers, row after row, with one blank between them.
TAMRIXLIB_API String toStr(const AffineTm& tm);

} // namespace Tamrix
