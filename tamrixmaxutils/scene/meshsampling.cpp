#include "tamrixmaxutils/scene/meshsampling.h"

#include "tamrixlib/containers/array.h"
#include "tamrixlib/math/xorshift.h"

#include <host/mesh.h>

namespace Tamrix::Utils {

namespace {

constexpr std::uint32_t SEED = 1337;

struct SpannedTriangle {
    Point3 origin;
    Point3 edge1;
    Point3 edge2;

    SpannedTriangle(const Mesh& mesh, const Face& face)
        : origin(mesh.verts[face.v[0]]), edge1(mesh.verts[face.v[1]] - origin), edge2(mesh.verts[face.v[2]] - origin) {}

    float area() const { return 0.5f * Length(CrossProd(edge1, edge2)); }

    /// Takes the unit square to the triangle without changing the density.
    Point3 pointAt(const float u, const float v) const {
        const float root = std::sqrt(u);
        return origin + edge1 * (v * root) + edge2 * (1.f - root);
    }
};

/// In double precision, or the last faces of a dense mesh would add nothing to the sum.
Array<double> cumulativeAreas(const Mesh& mesh) {
    Array<double> areas(mesh.getNumFaces());
    double sum = 0.;
    for (int i = 0; i < areas.size(); ++i) {
        sum += SpannedTriangle(mesh, mesh.faces[i]).area();
        areas[i] = sum;
    }
    return areas;
}

} // namespace

Stack<Pos> sampleMeshSurface(const Mesh& mesh, const int count) {
    if (mesh.faces.empty() || count <= 0) {
        return {};
    }
    const Array<double> areas = cumulativeAreas(mesh);
    Xorshift random(SEED);
    Stack<Pos> points(count);
    for (Pos& sample : points) {
        const auto [faceChoice, u] = random.nextFloatPair();
        const float v = random.nextFloat();
        const auto face = std::upper_bound(areas.begin(), areas.end() - 1, faceChoice * areas.back()) - areas.begin();
        const Point3 point = SpannedTriangle(mesh, mesh.faces[face]).pointAt(u, v);
        sample = Pos(point.x, point.y, point.z);
    }
    return points;
}

} // namespace Tamrix::Utils
