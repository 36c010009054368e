#pragma once

class Mesh;
struct Box3;

namespace Tamrix::Utils {

/// Replaces the mesh by the box's 8 corners and 12 flat triangles, of which only the box's edges are visible.
void boxToMesh(const Box3& box, Mesh& mesh);

} // namespace Tamrix::Utils
