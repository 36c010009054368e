#include "tamrixmaxutils/light/meshes.h"

#include "tamrixlib/math/scalar.h"

namespace Tamrix {
namespace {

constexpr DWORD FACETED = 0;
constexpr DWORD SMOOTH = 1;

/// Fills a mesh that has one texture vertex for each of its vertices.
class MeshBuilder {
public:
    MeshBuilder(const int vertexCount, const int faceCount, const DWORD smoothingGroups)
        : smoothingGroups(smoothingGroups) {
        mesh.setNumVerts(vertexCount);
        mesh.setNumFaces(faceCount);
        mesh.setNumTVerts(vertexCount);
    }

    void setVertex(const int index, const Point3& position, const UVVert& uvw) {
        mesh.setVert(index, position);
        mesh.setTVert(index, uvw);
    }

    void addFace(const int a, const int b, const int c, const DWORD visibleEdges) {
        Face& face = mesh.faces[nextFace];
        face.setVerts(a, b, c);
        face.setSmGroup(smoothingGroups);
        face.flags = visibleEdges;
        mesh.mapFaces(1)[nextFace++].setTVerts(a, b, c);
    }

    Mesh finish() { return std::move(mesh); }

private:
    const DWORD smoothingGroups;
    Mesh mesh;
    int nextFace = 0;
};

} // namespace

Point3 pointOnCircle(const int index, const int count) {
    const float angle = 2.f * PI * float(index) / float(count);
    return {std::cos(angle), std::sin(angle), 0.f};
}

Mesh makeRectangleMesh(const float width, const float height) {
    constexpr UVVert CORNERS[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}};
    MeshBuilder builder(4, 2, FACETED);
    for (int i = 0; const UVVert& uvw : CORNERS) {
        builder.setVertex(i++, {(uvw.x - 0.5f) * width, (uvw.y - 0.5f) * height, 0.f}, uvw);
    }
    builder.addFace(0, 2, 1, EDGE_B | EDGE_C);
    builder.addFace(2, 0, 3, EDGE_B | EDGE_C);
    return builder.finish();
}

Mesh makeDiskMesh(const float radius, const int segments) {
    MeshBuilder builder(segments + 1, segments, SMOOTH);
    builder.setVertex(0, {}, {0.5f, 0.5f, 0.f});
    for (int i = 1; i <= segments; ++i) {
        const Point3 rim = pointOnCircle(i - 1, segments);
        builder.setVertex(i, rim * radius, (rim + Point3(1.f, 1.f, 1.f)) / 2.f);
        builder.addFace(0, i % segments + 1, i, EDGE_B);
    }
    return builder.finish();
}

Mesh makeCylinderMesh(const float radius, const float height, const int segments) {
    MeshBuilder builder(2 * segments, 2 * segments, SMOOTH);
    for (int i = 0; i < segments; ++i) {
        const Point3 foot = pointOnCircle(i, segments) * radius;
        // Only half of the texture goes round, and the look of saved scenes depends on that.
        const float u = float(i) / float(2 * segments);
        builder.setVertex(i, foot, {u, 0.f, 0.f});
        builder.setVertex(segments + i, {foot.x, foot.y, height}, {u, 1.f, 0.f});

        const int next = (i + 1) % segments;
        builder.addFace(i, next, segments + i, EDGE_A | EDGE_C);
        builder.addFace(next, segments + next, segments + i, EDGE_B);
    }
    return builder.finish();
}

} // namespace Tamrix
