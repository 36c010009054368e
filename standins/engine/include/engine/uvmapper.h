#pragma once

#include "tamrixlib/math/vector2.h"

#include <engine/api.h>

namespace Tamrix {

class IShadeContext;

/// Turns points and rays into texture coordinates.
class TAMRIXCORE_API UvMapper {
public:
    /// Where a ray that left the scene meets a backdrop that fills the picture, taken to be `distance` along the ray.
    /// The picture's corners map to `lower` and `upper`, and the result is kept within 0 to 1.
    static Vector2 computeScreenEnviroUv(const IShadeContext& context, float distance, Vector2 lower, Vector2 upper);
};

} // namespace Tamrix
