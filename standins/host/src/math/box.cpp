#include <host/math.h>

bool Box3::Contains(const Point3& p) const {
    return p.x >= pmin.x && p.x <= pmax.x && p.y >= pmin.y && p.y <= pmax.y && p.z >= pmin.z && p.z <= pmax.z;
}

Box3& Box3::operator+=(const Point3& point) {
    pmin = {std::min(pmin.x, point.x), std::min(pmin.y, point.y), std::min(pmin.z, point.z)};
    pmax = {std::max(pmax.x, point.x), std::max(pmax.y, point.y), std::max(pmax.z, point.z)};
    return *this;
}

Box3& Box3::operator+=(const Box3& box) {
    if (!box.IsEmpty()) {
        *this += box.pmin;
        *this += box.pmax;
    }
    return *this;
}

Box3 Box3::operator*(const Matrix3& tm) const {
    Box3 result;
    if (!IsEmpty()) {
        for (int corner = 0; corner < 8; ++corner) {
            result += (*this)[corner] * tm;
        }
    }
    return result;
}

void Box3::EnlargeBy(const float margin) {
    const Point3 offset(margin, margin, margin);
    pmin -= offset;
    pmax += offset;
}

void Box3::Scale(const float factor) {
    if (!IsEmpty()) {
        const Point3 center = Center();
        const Point3 half = Width() * (factor / 2.f);
        *this = Box3(center - half, center + half);
    }
}

void Box3::Translate(const Point3& offset) {
    pmin += offset;
    pmax += offset;
}
