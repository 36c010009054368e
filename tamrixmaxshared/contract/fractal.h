#pragma once

// The fractal object: a procedural volume, a Mandelbulb, a Mandelbox or a density read from a texture map, which the
// engine ray-marches. Both plug-ins fill its record with the same builder (tamrixmaxshared/fractaldata.h).

#include "tamrixmaxshared/api.h"

#include <host/paramtype.h>

class Texmap;

namespace Tamrix {

namespace Abstract {
class VolumeFractalMap;
}

inline constexpr Class_ID FRACTAL_CLASS_ID(0xa81b220e, 0x7964d0a3);

struct FractalParam {
    enum : ParamID {
        MANDELBULB_FORMULA_POWER = 120,
        RAYMARCHING_STEPS = 121,
        ITERATION_STEPS = 122,
        PRECISION_STEPS = 123,
        CDG_EPSILON = 124,
        VALUE_ADAPTIVITY = 125,
        PREVIZ_TYPE = 126,
        /// In thousands of rays.
        POINT_PREVIZ_COUNT = 127,
        /// The full preview shoots one ray per square tile of 1 - this pixels.
        PREVIZ_RESOLUTION = 128,
        FRACTAL_TYPE = 129,
        BOX_S = 130,
        BOX_R = 131,
        BOX_F = 132,
        TEXMAP = 133,
    };
};

struct FractalPreviz {
    enum : int { SPHERE_ONLY = 0, FULL = 1, POINT_CLOUD = 2 };
};

/// What the renderer asks of the object itself: the density map through which the engine reads its texture map.
class TAMRIX_CONTRACT FractalObjectInterface {
public:
    /// The object's own map, now reading `texmap`. It lives as long as the object.
    virtual const Abstract::VolumeFractalMap* bindDensityMap(Texmap* texmap) = 0;

protected:
    virtual ~FractalObjectInterface() = default;
};

} // namespace Tamrix
