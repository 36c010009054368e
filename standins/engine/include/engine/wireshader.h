#pragma once

#include "tamrixlib/math/vector.h"

#include <engine/api.h>

namespace Tamrix {

class IShadeContext;

/// Where a triangle's edges and corners lie around the shaded point, as weights from 0 to 1. The settings are plain
/// data; evaluating them is safe on all render threads at once.
struct TAMRIXCORE_API WireShader {
    struct Result {
        /// Of the edges; where a corner is near, it takes the place of the edges.
        float edgeWeight = 0.f;
        float vertexWeight = 0.f;
    };

    /// The widths are in world units, or else in pixels at the point.
    bool worldUnits = false;
    bool vertices = false;
    bool edges = false;
    /// Also the edges that the geometry hides, such as the diagonals of quads.
    bool allEdges = false;
    /// How far from an edge or a corner the weight stays whole.
    float edgeWidth = 1.f;
    float vertexWidth = 1.f;
    /// From 0, a sharp border, to 1, a weight that fades over the whole width.
    float falloff = 0.f;

    /// Nothing away from triangles.
    Result eval(const IShadeContext& context) const;

    /// The bump of a surface whose height blends `baseHeight` with the corners' and the edges' heights by the
    /// weights, added to the base's own perturbation where no wire covers it.
    Dir evalPerturbation(const IShadeContext& context, const Dir& basePerturbation, float vertexHeight,
                         float edgeHeight, float baseHeight) const;

private:
    struct Weights {
        Result result;
        /// How each weight grows along the surface, per unit of length.
        Dir edgeGradient;
        Dir vertexGradient;
    };

    Weights evalWeights(const IShadeContext& context) const;
};

} // namespace Tamrix
