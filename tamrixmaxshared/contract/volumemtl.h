#pragma once

// The material whose look lies in the medium inside its surface.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID VOLUME_MTL_CLASS_ID(0x39874782, 0x378cde97);

struct VolumeMtlParam {
    enum : ParamID {
        ABSORPTION_DIST = 101,
        ABSORPTION_COLOR = 102,
        EMISSION_DIST = 201,
        EMISSION_COLOR = 202,
        SCATTERING_COLOR = 203,
        SCATTERING_DIRECTIONALITY = 204,
        SCATTERING_COLOR_TEXMAP = 205,
        ABSORPTION_COLOR_TEXMAP = 206,
        SCATTERING_COLOR_TEXMAP_ON = 207,
        ABSORPTION_COLOR_TEXMAP_ON = 208,
        SINGLE_BOUNCE = 209,
        EMISSION_COLOR_TEXMAP = 210,
        EMISSION_COLOR_TEXMAP_ON = 211,
        MAPPING_MODE = 212,
        STEP_SIZE = 213,
        MATERIAL_LIBRARY_ID = 220,
    };
};

/// The values of MAPPING_MODE.
struct VolumeMappingMode {
    enum : int { ON_SURFACE = 0, INSIDE_VOLUME = 1 };
};

} // namespace Tamrix
