#include "tamrixmaxutils/scene/spheremesh.h"

#include "tamrixlib/math/scalar.h"

#include <host/mesh.h>

#include <array>

namespace Tamrix::Utils {

namespace {

constexpr int NORTH_POLE = 0;
constexpr int SOUTH_POLE = 1;
constexpr int POLE_COUNT = 2;

UVVert sphericalMapping(const Point3& direction) {
    const float turn = std::atan2(direction.y, direction.x) / (2.f * PI);
    const float u = turn < 0.f ? turn + 1.f : turn;
    return {u, std::acos(-direction.z) / PI, u};
}

/// A vertex has the map vertex of its own index. Only the poles have more: one for each segment.
class SphereBuilder {
public:
    SphereBuilder(Mesh& mesh, const int segments, const int rings, const int materialIdCount)
        : mesh(mesh), segments(segments), rings(rings), materialIdCount(materialIdCount) {
        mesh = Mesh();
        mesh.setNumVerts(POLE_COUNT + segments * rings);
        mesh.setNumFaces(2 * segments * rings);
        mesh.setNumTVerts(POLE_COUNT + segments * (rings + POLE_COUNT));
    }

    void addVertices(const float radius) {
        const auto place = [&](const int index, const Point3& direction) {
            mesh.setVert(index, direction * radius);
            mesh.setTVert(index, sphericalMapping(direction));
        };
        place(NORTH_POLE, {0.f, 0.f, 1.f});
        place(SOUTH_POLE, {0.f, 0.f, -1.f});
        for (int segment = 0; segment < segments; ++segment) {
            const float u = float(segment) / float(segments);
            const float azimuth = 2.f * PI * u;
            for (int ring = 0; ring < rings; ++ring) {
                const float polar = PI * float(ring + 1) / float(rings + 1);
                place(vertexAt(ring, segment),
                      {std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)});
            }
            mesh.setTVert(poleMapVertex(NORTH_POLE, segment), {u, 1.f, u});
            mesh.setTVert(poleMapVertex(SOUTH_POLE, segment), {u, 0.f, u});
        }
    }

    /// Each quad shows two of its edges and leaves the others to its neighbours.
    void addBody() {
        for (int segment = 0; segment < segments; ++segment) {
            for (int ring = 0; ring + 1 < rings; ++ring) {
                const int upper = vertexAt(ring, segment);
                const int upperNext = vertexAt(ring, segment + 1);
                const int lower = vertexAt(ring + 1, segment);
                const int lowerNext = vertexAt(ring + 1, segment + 1);
                addFace({upper, lower, upperNext}, upper, EDGE_A | EDGE_C);
                addFace({upperNext, lower, lowerNext}, upperNext, 0);
            }
        }
    }

    void addCaps() {
        const int lastRing = rings - 1;
        for (int segment = 0; segment < segments; ++segment) {
            const int tip = segment + 1 < segments ? segment : 0;
            addFace({NORTH_POLE, vertexAt(0, segment), vertexAt(0, segment + 1)}, poleMapVertex(NORTH_POLE, tip),
                    EDGE_ALL);
            addFace({SOUTH_POLE, vertexAt(lastRing, segment + 1), vertexAt(lastRing, segment)},
                    poleMapVertex(SOUTH_POLE, tip), EDGE_ALL);
        }
    }

private:
    int vertexAt(const int ring, const int segment) const { return POLE_COUNT + ring * segments + segment % segments; }
    int poleMapVertex(const int pole, const int segment) const { return vertexAt(rings + pole, segment); }

    void addFace(const std::array<int, 3>& corners, const int firstMapVertex, const DWORD visibleEdges) {
        Face& face = mesh.faces[faceCount];
        face.setVerts(corners[0], corners[1], corners[2]);
        face.flags = visibleEdges;
        face.setSmGroup(1);
        face.setMatID(static_cast<MtlID>((faceCount / 2 + 1) % materialIdCount));
        mesh.mapFaces(1)[faceCount].setTVerts(firstMapVertex, corners[1], corners[2]);
        ++faceCount;
    }

    Mesh& mesh;
    const int segments;
    const int rings;
    const int materialIdCount;
    int faceCount = 0;
};

} // namespace

void createSphereMesh(Mesh& mesh, const float radius, const int segments, const int rings, const int materialIdCount) {
    SphereBuilder builder(mesh, segments, rings, std::max(materialIdCount, 1));
    builder.addVertices(radius);
    builder.addBody();
    if (segments >= 2 && rings >= 1) {
        builder.addCaps();
    }
    mesh.InvalidateTopologyCache();
    mesh.InvalidateGeomCache();
    mesh.InvalidateStrips();
}

} // namespace Tamrix::Utils
