#include <host/math.h>

namespace {

/// Any unit vector at right angles to the given one.
Point3 perpendicularTo(const Point3& v) {
    return Normalize(CrossProd(std::abs(v.y) < 0.9f ? Point3(0.f, 1.f, 0.f) : Point3(0.f, 0.f, 1.f), v));
}

} // namespace

bool Matrix3::Equals(const Matrix3& other, const float epsilon) const {
    return std::ranges::equal(rows, other.rows, [=](const Point3& a, const Point3& b) { return a.Equals(b, epsilon); });
}

void Matrix3::NoScale() {
    for (int axis = 0; axis < 3; ++axis) {
        rows[axis] = Normalize(rows[axis]);
    }
}

void Matrix3::Orthogonalize() {
    const float handedness = Parity() ? -1.f : 1.f;
    NoScale();

    // An axis that was scaled to nothing is recovered from the other two.
    constexpr Point3 ZERO;
    Point3 z = rows[2] != ZERO ? rows[2] : Normalize(CrossProd(rows[0], rows[1]));
    if (z == ZERO) {
        z = Point3(0.f, 0.f, 1.f);
    }
    Point3 x = Normalize(rows[0] != ZERO ? rows[0] - z * DotProd(rows[0], z) : CrossProd(rows[1], z));
    if (x == ZERO) {
        x = perpendicularTo(z);
    }
    rows[0] = x;
    rows[1] = CrossProd(z, x) * handedness;
    rows[2] = z;
}

void Matrix3::Invert() {
    const float determinant = Determinant();
    if (determinant == 0.f) {
        *this = Matrix3({}, {}, {}, {});
        return;
    }
    const Point3 x = CrossProd(rows[1], rows[2]) / determinant;
    const Point3 y = CrossProd(rows[2], rows[0]) / determinant;
    const Point3 z = CrossProd(rows[0], rows[1]) / determinant;
    const Point3 translation = rows[3];
    *this = Matrix3({x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}, {});
    rows[3] = -VectorTransform(translation);
}

void Matrix3::Translate(const Point3& offset) {
    rows[3] += offset;
}

void Matrix3::RotateX(const float radians) {
    *this *= RotateXMatrix(radians);
}

void Matrix3::RotateY(const float radians) {
    *this *= RotateYMatrix(radians);
}

void Matrix3::RotateZ(const float radians) {
    *this *= RotateZMatrix(radians);
}

void Matrix3::Scale(const Point3& factors, const bool scaleTranslation) {
    for (int row = 0; row < (scaleTranslation ? 4 : 3); ++row) {
        rows[row] *= factors;
    }
}

void Matrix3::PreTranslate(const Point3& offset) {
    rows[3] = PointTransform(offset);
}

void Matrix3::PreRotateX(const float radians) {
    *this = RotateXMatrix(radians) * *this;
}

void Matrix3::PreRotateY(const float radians) {
    *this = RotateYMatrix(radians) * *this;
}

void Matrix3::PreRotateZ(const float radians) {
    *this = RotateZMatrix(radians) * *this;
}

void Matrix3::PreScale(const Point3& factors) {
    for (int axis = 0; axis < 3; ++axis) {
        rows[axis] *= factors[axis];
    }
}

Matrix3 Inverse(const Matrix3& tm) {
    Matrix3 inverse = tm;
    inverse.Invert();
    return inverse;
}

Matrix3 RotateXMatrix(const float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {{1.f, 0.f, 0.f}, {0.f, c, s}, {0.f, -s, c}, {}};
}

Matrix3 RotateYMatrix(const float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {{c, 0.f, -s}, {0.f, 1.f, 0.f}, {s, 0.f, c}, {}};
}

Matrix3 RotateZMatrix(const float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {{c, s, 0.f}, {-s, c, 0.f}, {0.f, 0.f, 1.f}, {}};
}

Matrix3 RotAngleAxisMatrix(const Point3& axis, const float radians) {
    Matrix3 tm;
    QFromAngAxis(radians, axis).MakeMatrix(tm);
    return tm;
}

void DecomposeMatrix(const Matrix3& tm, Point3& translation, Quat& rotation, Point3& scale) {
    const float sign = tm.Parity() ? -1.f : 1.f;
    Matrix3 axes = tm;
    axes.PreScale({sign, sign, sign});
    axes.Orthogonalize();

    translation = tm.GetTrans();
    rotation = Quat(axes);
    scale = Point3(Length(tm[0]), Length(tm[1]), Length(tm[2])) * sign;
}

Matrix3 ComposeMatrix(const Point3& translation, const Quat& rotation, const Point3& scale) {
    Matrix3 tm;
    rotation.MakeMatrix(tm);
    tm.PreScale(scale);
    tm.SetTrans(translation);
    return tm;
}
