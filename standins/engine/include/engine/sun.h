#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"

#include <engine/excludednodes.h>

namespace Tamrix {

enum class SunColorMode { DIRECT = 0, REALISTIC = 1, REALISTIC_TEXTURED = 2 };

/// What a sky needs to know of the sun.
struct SunParamsSharedWithSky {
    bool active = false;
    SunColorMode colorMode = SunColorMode::REALISTIC;

    /// Towards the sun.
    Dir direction = Dir::UNIT_Z;
    Dir secondDirection = Dir::UNIT_Z;

    /// In linear sRGB: how a white surface that faces the sun looks, before the air dims a realistic sun.
    Rgb color = Rgb(1.f, 1.f, 1.f, 1.f);
};

struct TAMRIXCORE_API Sun : SunParamsSharedWithSky {
    /// In radians.
    static constexpr float PROJECTED_HALF_ANGLE = 0.00465f;

    /// Widens the disk and so softens the shadows; the total of its light stays the same.
    float sizeMultiplier = 1.f;

    bool visibleDirectly = true;
    bool visibleInReflections = true;
    bool visibleInRefractions = true;
    float turbidity = 2.5f;
    ExcludedNodes excludedNodes;

    /// On a surface that faces it, in linear sRGB.
    Rgb getIrradiance() const;
};

} // namespace Tamrix
