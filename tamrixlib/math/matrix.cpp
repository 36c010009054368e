#include "tamrixlib/math/matrix.h"

namespace Tamrix {

// Duff et al., "Building an Orthonormal Basis, Revisited", 2017.
Matrix33 Matrix33::basisAround(const Dir& normal) {
    const float sign = std::copysign(1.f, normal.z);
    const float a = -1.f / (sign + normal.z);
    const float b = normal.x * normal.y * a;
    return fromColumns({1.f + sign * sqr(normal.x) * a, sign * b, -sign * normal.x},
                       {b, sign + sqr(normal.y) * a, -normal.y}, normal);
}

// In double precision: the determinant of a scene's smallest and largest scales leaves the range of a float.
Matrix33 Matrix33::inverse() const {
    const auto cofactor = [this](const int row, const int column) {
        const Dir& a = rows[(row + 1) % 3];
        const Dir& b = rows[(row + 2) % 3];
        const int next = (column + 1) % 3;
        const int last = (column + 2) % 3;
        return double(a[next]) * b[last] - double(a[last]) * b[next];
    };
    const double volume = rows[0].x * cofactor(0, 0) + rows[0].y * cofactor(0, 1) + rows[0].z * cofactor(0, 2);
    const double factor = volume == 0. ? 0. : 1. / volume;

    Matrix33 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            result[row][column] = static_cast<float>(cofactor(column, row) * factor);
        }
    }
    return result;
}

Matrix33 Matrix33::operator*(const Matrix33& first) const {
    return fromColumns(*this * first.column(0), *this * first.column(1), *this * first.column(2));
}

AffineTm AffineTm::rotation(const Dir& axis, const float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    const auto rotate = [&](const Dir& vector) {
        return vector * cosine + cross(axis, vector) * sine + axis * (dot(axis, vector) * (1.f - cosine));
    };
    return fromColumns(rotate(Dir::UNIT_X), rotate(Dir::UNIT_Y), rotate(Dir::UNIT_Z), Pos::ZERO);
}

AffineTm AffineTm::inverse() const {
    const Matrix33 linear = getLinear().inverse();
    return AffineTm(linear, -(linear * getTranslation()));
}

Dir AffineTm::transformNormal(const Dir& normal) const {
    return normalize(getLinear().inverse().transposed() * normal);
}

AffineTm AffineTm::operator*(const AffineTm& first) const {
    return fromColumns(*this * first.column(0), *this * first.column(1), *this * first.column(2),
                       *this * first.getTranslation());
}

String toStr(const AffineTm& tm) {
    return toStr(tm[0]) << u' ' << tm[1] << u' ' << tm[2];
}

} // namespace Tamrix
