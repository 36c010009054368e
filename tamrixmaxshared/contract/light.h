#pragma once

// Our own light: an emitting surface of one of four shapes.

#include "tamrixmaxshared/api.h"

#include <host/paramtype.h>

namespace Tamrix {

namespace Abstract {
class LightType;
}

inline constexpr Class_ID TAMRIX_LIGHT_CLASS_ID(0x423045e5, 0x294c5879);

struct LightParam {
    enum : ParamID {
        VISIBLE_REFR = 119,
        ON = 120,
        SHAPE = 121,
        VISIBLE_DIRECTLY = 122,
        IES_ON = 124,
        IES_FILE = 125,
        GIZMO_DISPLAY_SIZE = 126,
        IES_SHARPNESS_FAKE = 127,
        VISIBLE_REFL = 128,
        OCCLUDE_OTHER_LIGHTS = 129,
        COLOR = 130,
        INTENSITY = 131,
        COLOR_MODE = 132,
        BLACKBODY_TEMP = 133,
        EXCLUDE_LIST = 134,
        EXCLUDE_INCLUDE_MODE = 135,
        INTENSITY_UNITS = 136,
        TARGETED = 137,
        TARGET_DISTANCE = 138,
        TEXMAP = 139,
        SHADOWCATCHER_ILLUMINATOR = 140,
        TWOSIDED_EMISSION = 141,
        VIEWPORT_WIREFRAME = 142,
        /// The whole width of a rectangle, and the radius of every other shape.
        WIDTH = 160,
        HEIGHT = 161,
        DIRECTIONALITY = 162,
        SEGMENTS = 163,
        NONDIRECTIONAL_FAKE = 170,
    };
};

struct LightShape {
    enum : int { SPHERE = 0, RECTANGLE = 1, DISK = 2, CYLINDER = 3 };

    /// These lie in the XY plane and shine down -Z. Only they can be directional or two-sided.
    static constexpr bool isFlat(const int shape) { return shape == RECTANGLE || shape == DISK; }
    static constexpr bool hasHeight(const int shape) { return shape == RECTANGLE || shape == CYLINDER; }
};

struct LightUnits {
    /// RADIANCE is the engine's own unit, W/(sr.m^2).
    enum : int { RADIANCE = 0, LUMEN = 1, CANDELA = 2, LUX = 3 };
};

struct LightColorMode {
    enum : int { DIRECT = 0, KELVIN = 1, TEXMAP = 2 };
};

/// What the renderer needs of a light beyond its parameter block.
class TAMRIX_CONTRACT ITamrixLight {
public:
    /// Of the kind that the light has at `t`. It lasts until the next call, or until the shape parameter is set.
    virtual Abstract::LightType& getLightShape(TimeValue t) = 0;

protected:
    virtual ~ITamrixLight() = default;
};

} // namespace Tamrix
