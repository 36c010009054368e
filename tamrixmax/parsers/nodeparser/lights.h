#pragma once

// What the converters of lights with a surface have in common.

#include "tamrixlib/math/matrix.h"

#include <engine/map.h>

class INode;
class IParamBlock2;

namespace Tamrix {

class IGeometryGroup;
struct RenderParams;

/// Of all its primitives, in object space and half-way through the shutter interval.
float totalArea(const IGeometryGroup& group);

/// The radiance of our light, which has that block and that area.
ColorOrMap lightEmission(const IParamBlock2& block, const RenderParams& params, INode* node, float area);

/// The rotation, mirrored or not, that is nearest to the matrix. Not finite for a matrix without an inverse.
Matrix33 orthonormalize(Matrix33 matrix);

} // namespace Tamrix
