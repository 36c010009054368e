#pragma once

class Mesh;

namespace Tamrix::Utils {

/// Replaces `mesh` by a smooth, mapped sphere: two poles on Z, and `rings` circles of `segments` vertices between them.
/// Pairs of faces take the material IDs below `materialIdCount` in turn.
void createSphereMesh(Mesh& mesh, float radius, int segments, int rings, int materialIdCount = 1);

} // namespace Tamrix::Utils
