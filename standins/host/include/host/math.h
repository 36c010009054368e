#pragma once

#include <host/api.h>

#include <algorithm>
#include <cmath>
#include <numbers>

constexpr float DegToRad(const float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180.f);
}

constexpr float RadToDeg(const float radians) {
    return radians * (180.f / std::numbers::pi_v<float>);
}

/// A pixel position.
struct IPoint2 {
    int x = 0;
    int y = 0;

    constexpr IPoint2() = default;
    constexpr IPoint2(int x, int y) : x(x), y(y) {}

    constexpr bool operator==(const IPoint2&) const = default;
    constexpr IPoint2 operator+(const IPoint2& b) const { return {x + b.x, y + b.y}; }
    constexpr IPoint2 operator-(const IPoint2& b) const { return {x - b.x, y - b.y}; }
};

/// A pixel position with a depth.
struct IPoint3 {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr IPoint3() = default;
    constexpr IPoint3(int x, int y, int z) : x(x), y(y), z(z) {}

    constexpr bool operator==(const IPoint3&) const = default;
};

struct Point2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Point2() = default;
    constexpr Point2(float x, float y) : x(x), y(y) {}

    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr const float& operator[](int i) const { return i == 0 ? x : y; }
    constexpr bool operator==(const Point2&) const = default;

    constexpr Point2 operator-() const { return {-x, -y}; }
    constexpr Point2 operator+(const Point2& b) const { return {x + b.x, y + b.y}; }
    constexpr Point2 operator-(const Point2& b) const { return {x - b.x, y - b.y}; }
    constexpr Point2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Point2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Point2& operator+=(const Point2& b) { return *this = *this + b; }
    constexpr Point2& operator-=(const Point2& b) { return *this = *this - b; }
    constexpr Point2& operator*=(float s) { return *this = *this * s; }
    friend constexpr Point2 operator*(float s, const Point2& a) { return a * s; }
};

struct Point3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Point3() = default;
    constexpr Point3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr const float& operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr bool operator==(const Point3&) const = default;

    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator+(const Point3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Point3 operator-(const Point3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    /// Multiplies component by component.
    constexpr Point3 operator*(const Point3& b) const { return {x * b.x, y * b.y, z * b.z}; }
    constexpr Point3 operator/(const Point3& b) const { return {x / b.x, y / b.y, z / b.z}; }
    constexpr Point3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Point3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Point3& operator+=(const Point3& b) { return *this = *this + b; }
    constexpr Point3& operator-=(const Point3& b) { return *this = *this - b; }
    constexpr Point3& operator*=(const Point3& b) { return *this = *this * b; }
    constexpr Point3& operator*=(float s) { return *this = *this * s; }
    constexpr Point3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Point3 operator*(float s, const Point3& a) { return a * s; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }

    /// A copy of length 1. The zero vector stays zero.
    Point3 Normalize() const {
        const float length = Length();
        return length > 0.f ? *this / length : *this;
    }

    bool Equals(const Point3& b, float epsilon = 1e-6f) const {
        return std::abs(x - b.x) <= epsilon && std::abs(y - b.y) <= epsilon && std::abs(z - b.z) <= epsilon;
    }
};

struct Point4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    constexpr Point4() = default;
    constexpr Point4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Point4(const Point3& p, float w) : x(p.x), y(p.y), z(p.z), w(w) {}

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr const float& operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr bool operator==(const Point4&) const = default;

    constexpr Point4 operator+(const Point4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Point4 operator-(const Point4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Point4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    friend constexpr Point4 operator*(float s, const Point4& a) { return a * s; }
};

constexpr float DotProd(const Point2& a, const Point2& b) {
    return a.x * b.x + a.y * b.y;
}

constexpr float DotProd(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Point3 CrossProd(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const IPoint2& a) {
    return std::hypot(float(a.x), float(a.y));
}

inline float Length(const Point2& a) {
    return std::hypot(a.x, a.y);
}

inline float Length(const Point3& a) {
    return a.Length();
}

constexpr float LengthSquared(const Point3& a) {
    return a.LengthSquared();
}

inline Point3 Normalize(const Point3& a) {
    return a.Normalize();
}

/// A half-line from `p` along `dir`.
struct Ray {
    Point3 p;
    Point3 dir;
};

/// An affine transform for row vectors: rows 0 to 2 are the axes, row 3 is the translation, a point is transformed
/// by `point * matrix`, and `a * b` applies `a` first. A new matrix is the identity.
class HOST_API Matrix3 {
public:
    constexpr Matrix3() = default;
    constexpr Matrix3(const Point3& x, const Point3& y, const Point3& z, const Point3& translation)
        : rows{x, y, z, translation} {}

    constexpr Point3& operator[](int row) { return rows[row]; }
    constexpr const Point3& operator[](int row) const { return rows[row]; }
    constexpr Point3 GetRow(int row) const { return rows[row]; }
    constexpr void SetRow(int row, const Point3& value) { rows[row] = value; }
    constexpr Point4 GetColumn(int i) const { return {rows[0][i], rows[1][i], rows[2][i], rows[3][i]}; }
    constexpr Point3 GetTrans() const { return rows[3]; }
    constexpr void SetTrans(const Point3& translation) { rows[3] = translation; }

    constexpr bool operator==(const Matrix3&) const = default;
    bool Equals(const Matrix3& other, float epsilon = 1e-6f) const;
    constexpr bool IsIdentity() const { return *this == Matrix3(); }
    constexpr float Determinant() const { return DotProd(CrossProd(rows[0], rows[1]), rows[2]); }
    /// True when the transform mirrors.
    constexpr bool Parity() const { return Determinant() < 0.f; }

    constexpr Point3 VectorTransform(const Point3& v) const { return rows[0] * v.x + rows[1] * v.y + rows[2] * v.z; }
    constexpr Point3 PointTransform(const Point3& p) const { return VectorTransform(p) + rows[3]; }

    constexpr Matrix3 operator*(const Matrix3& b) const {
        return {b.VectorTransform(rows[0]), b.VectorTransform(rows[1]), b.VectorTransform(rows[2]),
                b.PointTransform(rows[3])};
    }
    constexpr Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }

    constexpr void IdentityMatrix() { *this = Matrix3(); }
    constexpr void NoTrans() { rows[3] = Point3(); }
    /// Gives the three axes length 1.
    void NoScale();
    /// Makes the axes perpendicular and of length 1, keeping the direction of Z and the handedness.
    void Orthogonalize();
    /// A matrix that has no inverse becomes all zeros.
    void Invert();

    /// These apply a step after the transform...
    void Translate(const Point3& offset);
    void RotateX(float radians);
    void RotateY(float radians);
    void RotateZ(float radians);
    void Scale(const Point3& factors, bool scaleTranslation = false);

    /// ...and these before it.
    void PreTranslate(const Point3& offset);
    void PreRotateX(float radians);
    void PreRotateY(float radians);
    void PreRotateZ(float radians);
    void PreScale(const Point3& factors);

private:
    Point3 rows[4] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, 0.f}};
};

constexpr Point3 operator*(const Point3& point, const Matrix3& tm) {
    return tm.PointTransform(point);
}

constexpr Point3 VectorTransform(const Matrix3& tm, const Point3& vector) {
    return tm.VectorTransform(vector);
}

constexpr Matrix3 TransMatrix(const Point3& offset) {
    return {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}, offset};
}

constexpr Matrix3 ScaleMatrix(const Point3& factors) {
    return {{factors.x, 0.f, 0.f}, {0.f, factors.y, 0.f}, {0.f, 0.f, factors.z}, {}};
}

HOST_API Matrix3 Inverse(const Matrix3& tm);

/// Rotations turn counter-clockwise when seen from the tip of their axis.
HOST_API Matrix3 RotateXMatrix(float radians);
HOST_API Matrix3 RotateYMatrix(float radians);
HOST_API Matrix3 RotateZMatrix(float radians);
HOST_API Matrix3 RotAngleAxisMatrix(const Point3& axis, float radians);

/// A rotation. `a * b` applies `a` first, as with matrices.
struct HOST_API Quat {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    /// The rotation of a matrix whose axes are perpendicular, of length 1 and right-handed.
    explicit Quat(const Matrix3& rotation);

    constexpr bool operator==(const Quat&) const = default;
    Quat operator*(const Quat& b) const;

    void MakeMatrix(Matrix3& tm) const;
};

HOST_API Quat QFromAngAxis(float radians, const Point3& axis);
/// Interpolates along the shorter arc.
HOST_API Quat Slerp(const Quat& from, const Quat& to, float fraction);
/// Euler angles are radians about X, then Y, then Z.
HOST_API Quat EulerToQuat(const Point3& angles);
HOST_API Point3 QuatToEuler(const Quat& rotation);

/// Splits a transform into scale, then rotation, then translation. Shear is lost; a mirror negates the scale.
HOST_API void DecomposeMatrix(const Matrix3& tm, Point3& translation, Quat& rotation, Point3& scale);
HOST_API Matrix3 ComposeMatrix(const Point3& translation, const Quat& rotation, const Point3& scale);

/// An axis-aligned box. A new box is empty.
struct HOST_API Box3 {
    Point3 pmin{1e30f, 1e30f, 1e30f};
    Point3 pmax{-1e30f, -1e30f, -1e30f};

    constexpr Box3() = default;
    constexpr Box3(const Point3& min, const Point3& max) : pmin(min), pmax(max) {}

    constexpr bool operator==(const Box3&) const = default;
    constexpr void Init() { *this = Box3(); }
    constexpr bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    constexpr Point3 Min() const { return pmin; }
    constexpr Point3 Max() const { return pmax; }
    constexpr Point3 Center() const { return (pmin + pmax) * 0.5f; }
    constexpr Point3 Width() const { return pmax - pmin; }
    bool Contains(const Point3& point) const;

    /// Corner 0 to 7: bits 0, 1 and 2 choose the maximum of X, Y and Z.
    constexpr Point3 operator[](int corner) const {
        return {corner & 1 ? pmax.x : pmin.x, corner & 2 ? pmax.y : pmin.y, corner & 4 ? pmax.z : pmin.z};
    }

    Box3& operator+=(const Point3& point);
    Box3& operator+=(const Box3& box);
    /// The box around the transformed corners.
    Box3 operator*(const Matrix3& tm) const;

    void EnlargeBy(float margin);
    /// Scales about the centre.
    void Scale(float factor);
    void Translate(const Point3& offset);
};
