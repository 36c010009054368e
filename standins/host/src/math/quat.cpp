#include <host/math.h>

namespace {

float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat normalized(const Quat& q) {
    const float length = std::sqrt(dot(q, q));
    return length > 0.f ? Quat(q.x / length, q.y / length, q.z / length, q.w / length) : Quat();
}

} // namespace

Quat::Quat(const Matrix3& m) {
    // Each candidate is the result times four times one of its components. The largest is the most precise.
    const Quat candidates[] = {
        {1.f + m[0].x - m[1].y - m[2].z, m[0].y + m[1].x, m[0].z + m[2].x, m[1].z - m[2].y},
        {m[0].y + m[1].x, 1.f - m[0].x + m[1].y - m[2].z, m[1].z + m[2].y, m[2].x - m[0].z},
        {m[0].z + m[2].x, m[1].z + m[2].y, 1.f - m[0].x - m[1].y + m[2].z, m[0].y - m[1].x},
        {m[1].z - m[2].y, m[2].x - m[0].z, m[0].y - m[1].x, 1.f + m[0].x + m[1].y + m[2].z},
    };
    *this = normalized(std::ranges::max(candidates, {}, [](const Quat& q) { return dot(q, q); }));
}

Quat Quat::operator*(const Quat& b) const {
    const Point3 first(x, y, z);
    const Point3 second(b.x, b.y, b.z);
    const Point3 v = first * b.w + second * w + CrossProd(second, first);
    return {v.x, v.y, v.z, w * b.w - DotProd(first, second)};
}

void Quat::MakeMatrix(Matrix3& tm) const {
    tm = Matrix3({1.f - 2.f * (y * y + z * z), 2.f * (x * y + z * w), 2.f * (x * z - y * w)},
                 {2.f * (x * y - z * w), 1.f - 2.f * (x * x + z * z), 2.f * (y * z + x * w)},
                 {2.f * (x * z + y * w), 2.f * (y * z - x * w), 1.f - 2.f * (x * x + y * y)}, {});
}

Quat QFromAngAxis(const float radians, const Point3& axis) {
    const Point3 v = Normalize(axis) * std::sin(radians / 2.f);
    return {v.x, v.y, v.z, std::cos(radians / 2.f)};
}

Quat Slerp(const Quat& from, const Quat& to, const float fraction) {
    const float cosine = dot(from, to);
    const float angle = std::acos(std::min(std::abs(cosine), 1.f));
    const bool nearlyEqual = angle < 1e-3f;
    const float a = nearlyEqual ? 1.f - fraction : std::sin((1.f - fraction) * angle);
    const float b = (nearlyEqual ? fraction : std::sin(fraction * angle)) * (cosine < 0.f ? -1.f : 1.f);
    return normalized({from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b});
}

Quat EulerToQuat(const Point3& angles) {
    return QFromAngAxis(angles.x, {1.f, 0.f, 0.f}) * QFromAngAxis(angles.y, {0.f, 1.f, 0.f}) *
           QFromAngAxis(angles.z, {0.f, 0.f, 1.f});
}

Point3 QuatToEuler(const Quat& rotation) {
    Matrix3 m;
    rotation.MakeMatrix(m);
    const float cosY = std::hypot(m[0].x, m[0].y);
    const float y = std::atan2(-m[0].z, cosY);
    if (cosY < 1e-5f) {
        // X and Z turn about the same axis here; all of the turn is given to X.
        return {std::atan2(-m[2].y, m[1].y), y, 0.f};
    }
    return {std::atan2(m[1].z, m[2].z), y, std::atan2(m[0].y, m[0].x)};
}
