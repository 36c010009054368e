#pragma once

// The geometry of a scatter's distribution objects, as the scatter core takes it.

#include "tamrixlib/containers/stack.h"

#include <engine/scatter.h>
#include <host/shape.h>

class INode;
class Mesh;

namespace Tamrix {

/// The mesh's faces in order, with corner normals, tangents, texture coordinates of every map channel (planar ones
/// where a channel holds none) and material ids. The mesh itself is left as it is.
Stack<Scatter::DistributionTriangle> buildDistributionTriangles(const Mesh& mesh);

/// The positions, normals and tangents of the mesh's faces, for moving instances onto a changed mesh.
Stack<Scatter::MorphTriangle> buildMorphTriangles(const Mesh& mesh);

/// The node's object at the time as polylines; empty when it is no spline shape.
PolyShape nodeToPolyShape(INode* node, TimeValue t);

/// The segments of one line of the shape, in object space; a closed line also gets the one back to its start.
/// Segments without length are left out.
Stack<Scatter::SplineSegment> splineSegments(const PolyShape& shape, int line);

} // namespace Tamrix
