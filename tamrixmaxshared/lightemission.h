#pragma once

// What the parameter block of our light means. The viewport and the renderer both ask here, and so agree.

#include "tamrixlib/math/rgb.h"

#include <host/types.h>

class IParamBlock2;
class Texmap;

namespace Tamrix {

/// In system units: a light that is no larger than this in some direction has no surface.
inline constexpr float MIN_LIGHT_SIZE = 1e-6f;

/// Such a light neither shines nor shows.
bool isDegenerateLight(const IParamBlock2& block, TimeValue t);

float getMillimetersPerUnit();

/// From one of the LightUnits to radiance. The area is in system units; without one, lumens and candelas are infinite.
float convertIntensity(int units, float area, float value);

/// All zero for a light that is off.
struct LightEmission {
    /// When there is one, it takes the colour's place.
    Texmap* texmap = nullptr;
    Rgb color;
    /// The radiance of a white light.
    float intensity = 0.f;
};

LightEmission getEmission(const IParamBlock2& block, TimeValue t, float area);

} // namespace Tamrix
