#pragma once

#include "tamrixlib/math/vector.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

namespace Tamrix {

class IShadeContext;

/// How much of the hemisphere above a point the scene hides within a distance.
class TAMRIXCORE_API AoShader {
public:
    /// Rays per evaluation.
    static constexpr int SAMPLES = 16;

    /// From 0, open, to 1, enclosed. At the shaded point unless a position is given; a distance of 0 sees nothing.
    float eval(IShadeContext& context, float maxDistance, const Optional<Pos>& position = {}) const;
};

} // namespace Tamrix
