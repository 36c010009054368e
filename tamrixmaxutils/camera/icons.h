#pragma once

// The camera's viewport icons: about 20 units wide, looking down -Z. Only the outlines of their parts are visible
// edges.

class Mesh;

namespace Tamrix {

/// A body with a lens, also for the orthographic projection.
Mesh createPerspectiveIconMesh();
/// A ball studded with lenses.
Mesh createSphericalIconMesh();
/// A drum around the Y axis.
Mesh createCylindricalIconMesh();
/// A cube with a raised plate on each face.
Mesh createCubeMapIconMesh();

} // namespace Tamrix
