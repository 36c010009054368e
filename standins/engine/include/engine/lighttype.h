#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/bbox.h"

#include <engine/api.h>

// To the engine these types of the host are only names.
class CreateMouseCallBack;
class Mesh;
struct Point3;

namespace Tamrix::Abstract {

/// The emitting surface of a light, in the light's own space. Times are in the host's ticks.
class TAMRIXCORE_API LightType : public Polymorphic {
public:
    /// It lasts until the next call.
    virtual const Mesh& getMesh(int time) = 0;

    /// Short rays that show where the light goes: a line from each two points.
    virtual Stack<Point3> getGizmoLines(int time, float gizmoSize) = 0;

    /// Of the mesh that was last asked for.
    virtual Bbox getBoundingBox() const = 0;

    /// Lets the user size a new light of this shape.
    virtual CreateMouseCallBack* getCreateMouseCallBack() = 0;
};

} // namespace Tamrix::Abstract
