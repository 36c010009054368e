#include "tamrixmaxutils/camera/icons.h"

#include "tamrixlib/math/scalar.h"

#include <host/mesh.h>

namespace Tamrix {

namespace {

/// A closed, convex line.
using Outline = std::vector<Point3>;

/// Around the Z axis, beginning at the top.
Outline circle(const int corners, const float radius, const float z) {
    Outline outline;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.f * PI * float(i) / float(corners);
        outline.emplace_back(-radius * std::sin(angle), radius * std::cos(angle), z);
    }
    return outline;
}

Outline roundedRectangle(const Point2& halfSize, const float radius, const int pointsPerCorner, const float z) {
    constexpr Point2 QUADRANTS[] = {{1.f, 1.f}, {-1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}};
    Outline outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i < pointsPerCorner; ++i) {
            const float angle = PI / 2.f * (float(corner) + float(i) / float(pointsPerCorner - 1));
            outline.emplace_back(QUADRANTS[corner].x * (halfSize.x - radius) + radius * std::cos(angle),
                                 QUADRANTS[corner].y * (halfSize.y - radius) + radius * std::sin(angle), z);
        }
    }
    return outline;
}

Outline transformed(Outline outline, const Matrix3& tm) {
    for (Point3& point : outline) {
        point = point * tm;
    }
    return outline;
}

/// From the Z axis to the Y axis.
Outline upright(Outline outline) {
    return transformed(std::move(outline), RotateXMatrix(-PI / 2.f));
}

class IconBuilder {
public:
    void addPolygon(const Outline& outline) {
        const DWORD first = addPoints(outline);
        const DWORD last = first + DWORD(outline.size()) - 1;
        for (DWORD i = first + 1; i < last; ++i) {
            addFace({first, i, i + 1}, FLAT).setEdgeVisFlags(i == first + 1, true, i + 1 == last);
        }
    }

    /// A smooth wall between two outlines of as many points, with a visible edge across it at every `rungSpacing`th.
    void addBand(const Outline& from, const Outline& to, const DWORD rungSpacing) {
        const DWORD count = DWORD(from.size());
        const DWORD a = addPoints(from);
        const DWORD b = addPoints(to);
        for (DWORD i = 0; i < count; ++i) {
            const DWORD next = (i + 1) % count;
            addFace({a + i, a + next, b + i}, SMOOTH).setEdgeVisFlags(true, false, i % rungSpacing == 0);
            addFace({a + next, b + next, b + i}, SMOOTH).setEdgeVisFlags(next % rungSpacing == 0, true, false);
        }
    }

    /// The same wall, made of flat panels.
    void addPanels(const Outline& from, const Outline& to) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            const std::size_t next = (i + 1) % from.size();
            addPolygon({from[i], from[next], to[next], to[i]});
        }
    }

    Mesh build() const {
        Mesh mesh;
        mesh.setNumVerts(int(points.size()));
        mesh.setNumFaces(int(faces.size()));
        mesh.verts = points;
        mesh.faces = faces;
        mesh.buildNormals();
        mesh.buildBoundingBox();
        mesh.EnableEdgeList(TRUE);
        return mesh;
    }

private:
    static constexpr DWORD FLAT = 0;
    static constexpr DWORD SMOOTH = 1;

    DWORD addPoints(const Outline& outline) {
        points.insert(points.end(), outline.begin(), outline.end());
        return DWORD(points.size() - outline.size());
    }

    Face& addFace(const std::array<DWORD, 3>& corners, const DWORD smoothingGroup) {
        return faces.emplace_back(Face{{corners[0], corners[1], corners[2]}, smoothingGroup});
    }

    std::vector<Point3> points;
    std::vector<Face> faces;
};

} // namespace

Mesh createPerspectiveIconMesh() {
    constexpr float BODY_FRONT = 1.8f;
    constexpr float BODY_BACK = 8.1f;
    constexpr float LENS_FRONT = -8.1f;
    const auto body = [](const float z) { return roundedRectangle({9.f, 6.f}, 2.f, 6, z); };
    const auto barrel = [](const float z) { return circle(24, 3.7f, z); };

    IconBuilder icon;
    icon.addPolygon(body(BODY_FRONT));
    icon.addPolygon(body(BODY_BACK));
    icon.addBand(body(BODY_FRONT), body(BODY_BACK), 3);
    icon.addBand(barrel(LENS_FRONT), barrel(BODY_FRONT), 6);
    icon.addPolygon(barrel(LENS_FRONT));
    icon.addPolygon(circle(24, 2.6f, LENS_FRONT));
    // The focusing ring, and on the back a dial and an arrow that points up.
    icon.addPanels(barrel(-6.f), barrel(-4.f));
    const Matrix3 toDial = TransMatrix({5.5f, -2.f, 0.f});
    icon.addBand(transformed(circle(18, 2.f, BODY_BACK), toDial), transformed(circle(18, 1.f, BODY_BACK), toDial), 6);
    icon.addPolygon(transformed(circle(3, 1.5f, BODY_BACK), TransMatrix({0.f, 3.5f, 0.f})));
    return icon.build();
}

Mesh createSphericalIconMesh() {
    constexpr int LENSES_PER_ROW = 10;
    const auto onBall = [](const int corners, const float radius, const float latitude) {
        return circle(corners, radius * std::cos(DegToRad(latitude)), radius * std::sin(DegToRad(latitude)));
    };
    const auto parallel = [&](const int corners, const float latitude) {
        return upright(onBall(corners, 9.4f, latitude));
    };

    IconBuilder icon;
    icon.addBand(parallel(32, -5.f), parallel(32, 5.f), 4);
    for (const float side : {-1.f, 1.f}) {
        icon.addBand(parallel(32, side * 35.f), parallel(32, side * 60.f), 4);
        icon.addPolygon(parallel(24, side * 82.f));
        for (int i = 0; i < LENSES_PER_ROW; ++i) {
            const float longitude = PI / 2.f + 2.f * PI * float(i) / LENSES_PER_ROW;
            const Matrix3 toPlace = RotateXMatrix(DegToRad(side * 20.f)) * RotateYMatrix(longitude);
            icon.addPolygon(transformed(onBall(6, 10.f, 80.f), toPlace));
        }
    }
    return icon.build();
}

Mesh createCylindricalIconMesh() {
    constexpr float RADIUS = 10.f;
    // Two arcs, between which the front and the back are flat.
    const auto rim = [](const float y) {
        Outline outline;
        for (const float middle : {0.f, 180.f}) {
            for (int step = -4; step <= 4; ++step) {
                const float angle = DegToRad(middle + 15.f * float(step));
                outline.emplace_back(RADIUS * std::cos(angle), y, RADIUS * std::sin(angle));
            }
        }
        return outline;
    };
    const float front = rim(0.f).front().z;

    IconBuilder icon;
    icon.addPanels(rim(-5.f), rim(5.f));
    icon.addPolygon(rim(-5.f));
    icon.addPolygon(rim(5.f));
    icon.addBand(circle(21, 4.2f, front), circle(21, 3.4f, front), 7);
    icon.addBand(circle(21, 2.2f, front), circle(21, 1.6f, front), 7);
    return icon.build();
}

Mesh createCubeMapIconMesh() {
    constexpr float FACE = 7.5f;
    constexpr float PLATE = 9.5f;
    const Outline square = {{FACE, FACE, FACE}, {-FACE, FACE, FACE}, {-FACE, -FACE, FACE}, {FACE, -FACE, FACE}};
    const auto plate = [](const float z) { return roundedRectangle({4.5f, 4.5f}, 1.f, 2, z); };

    IconBuilder icon;
    for (const Matrix3& toSide : {Matrix3(), RotateYMatrix(PI / 2.f), RotateYMatrix(PI), RotateYMatrix(-PI / 2.f),
                                  RotateXMatrix(PI / 2.f), RotateXMatrix(-PI / 2.f)}) {
        icon.addPolygon(transformed(square, toSide));
        icon.addBand(transformed(plate(FACE), toSide), transformed(plate(PLATE), toSide), 1);
        icon.addPolygon(transformed(plate(PLATE), toSide));
    }
    // A lens tells the front from the other five.
    icon.addPolygon(circle(20, 3.5f, -PLATE));
    icon.addPolygon(circle(20, 2.2f, -PLATE));
    return icon.build();
}

} // namespace Tamrix
