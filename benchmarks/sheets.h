#pragma once

// The geometry of the scene workloads, as the host and as Embree are given it.

#include <host/mesh.h>

#include <vector>

namespace Bench {

/// Wavy sheets with smooth normals and one UV channel. Their nodes tile a square in the ground plane.
struct Sheets {
    /// The side of that square, which is centred on the origin.
    static constexpr float EXTENT = 1000.f;

    int meshCount;
    /// Beyond `meshCount` they are instances.
    int nodeCount;
    /// Of quadrilaterals, two triangles each.
    int columns;
    int rows;

    Mesh makeMesh(int index) const;
    Point3 getPosition(int node) const;
};

/// Hands the meshes straight to Embree, a scene for each mesh and an instance for each node, in parallel.
double secondsInEmbree(const Sheets& sheets, const std::vector<const Mesh*>& meshes);

} // namespace Bench
