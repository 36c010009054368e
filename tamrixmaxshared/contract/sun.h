#pragma once

// The sun: a directional light whose node's Z axis points at it.

#include "tamrixmaxshared/api.h"

#include <host/animatable.h>
#include <host/math.h>
#include <host/paramtype.h>

class INode;

namespace Tamrix {

inline constexpr Class_ID SUN_CLASS_ID(0x7c3a3c80, 0x09cf576f);

struct SunParam {
    enum : ParamID {
        ON = 100,
        INTENSITY = 101,
        SIZE_MULTIPLIER = 104,
        VISIBLE_DIRECTLY = 105,
        COLOR_MODE = 107,
        COLOR_DIRECT = 108,
        BLACKBODY_TEMPERATURE = 109,
        TEXTURED = 114,
        VISIBLE_REFL = 115,
        VISIBLE_REFR = 116,
        EXCLUDE_LIST = 117,
        EXCLUDE_LIST_INCLUDE_MOD = 118,
        TARGETED = 119,
        TARGET_DISTANCE = 120,
        LIGHTMIX_BAKE_ON = 121,
        LIGHTMIX_BAKE_COLOR = 122,

        // Only old scenes have these.
        OLD_AZIMUTH = 102,
        OLD_ZENITH_ANGLE = 103,
        OLD_DISTANCE = 106,
        OLD_USE_ANGLES = 112,
        OLD_UNUSED_SWITCH = 113,
    };
};

/// The values of SunParam::COLOR_MODE.
struct SunColorSource {
    enum : int { DIRECT = 0, KELVIN = 1, REALISTIC = 2 };
};

inline constexpr Interface_ID DOVREL_SUN_INTERFACE_ID(0x03982738, 0x28370294);

/// What other vendors' plug-ins can learn of a sun.
class TAMRIX_CONTRACT IDovrelSunInterface : public BaseInterface {
public:
    Interface_ID GetID() override { return DOVREL_SUN_INTERFACE_ID; }

    /// `color` is the radiance of a disk of the real sun's size, and `size` the multiple of that size.
    virtual BOOL getEmission(TimeValue t, INode* node, Matrix3& tm, Point3& color, float& size) = 0;
};

} // namespace Tamrix
