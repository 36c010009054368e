#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/vector.h"

class Mesh;

namespace Tamrix::Utils {

/// Points spread evenly over the area of the mesh, the same ones every time. None for a mesh without faces.
Stack<Pos> sampleMeshSurface(const Mesh& mesh, int count);

} // namespace Tamrix::Utils
