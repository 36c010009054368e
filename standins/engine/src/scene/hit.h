#pragma once

#include "standins/engine/src/scene/geometrygroup.h"

namespace Tamrix::Engine {

/// Where a ray meets a surface.
struct Hit {
    const Instance* instance = nullptr;

    /// As the group numbers them.
    int primitive = 0;

    /// The piece of a displaced triangle that was hit.
    const DisplacedMesh::Facet* facet = nullptr;

    /// Of the second and third corner of the facet, or else of the triangle.
    Vector2 weights;

    float distance = 0.f;

    /// The segment of a strand that was hit, where the weights are the place along it and across it.
    HairStrands::Segment strandSegment;

    /// Of a volume fractal's surface, in its object space.
    Dir fractalNormal;

    const IMaterialSet& getMaterials() const {
        return instance->getMaterials(instance->getGeometry().getPrimitive(primitive));
    }

    /// Where the same ray has to go on from, so that rounding cannot make it find this hit again.
    float getDistanceBeyond() const {
        constexpr float RELATIVE_STEP = 1e-5f;
        return distance * (1.f + RELATIVE_STEP) + std::numeric_limits<float>::min();
    }
};

} // namespace Tamrix::Engine
