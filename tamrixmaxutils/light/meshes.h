#pragma once

// The mapped meshes of the light's shapes. The flat ones lie around the origin and face down -Z.

#include <host/mesh.h>

namespace Tamrix {

/// Two triangles, mapped from 0 to 1 across.
Mesh makeRectangleMesh(float width, float height);
/// A fan of `segments` triangles around the centre.
Mesh makeDiskMesh(float radius, int segments);

/// It stands on the XY plane and has no caps.
Mesh makeCylinderMesh(float radius, float height, int segments);

/// One of `count` points spread evenly over the unit circle of the XY plane, from +X towards +Y.
Point3 pointOnCircle(int index, int count);

} // namespace Tamrix
