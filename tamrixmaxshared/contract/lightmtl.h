#pragma once

// The material that glows, and may light the scene.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID LIGHT_MTL_CLASS_ID(0x53b7717a, 0x500d5093);

struct LightMtlParam {
    enum : ParamID {
        AFFECT_ALPHA = 100,
        INTENSITY = 110,
        TEXMAP = 111,
        TEXMAP_ON = 112,
        COLOR = 113,
        VISIBLE_REFL = 122,
        VISIBLE_DIRECT = 123,
        VISIBLE_REFRACT = 124,
        OPACITY_TEXMAP = 150,
        OPACITY_TEXMAP_ON = 151,
        OCCLUDE_OTHER = 161,
        EMIT_LIGHT = 162,
        DIRECTIONALITY = 163,
        EXCLUDE_LIST = 164,
        /// On: the list includes; off: it excludes.
        EXCLUDE_LIST_INCLUDE_MOD = 165,
        VISIBLE_IN_MASKS = 166,
        SHADOWCATCHER_ILLUMINATOR = 167,
        TWOSIDED_EMISSION = 168,
        LEGACY_MODE = 169,
        OBSOLETE_170 = 170,
        DISPLAY_WIRE = 171,
        /// -1 leaves the host's G-buffer id.
        GBUFFER_OVERRIDE = 172,
        /// Camera rays see a directional light without its falloff.
        NONDIRECTIONAL_FAKE = 173,
    };
};

} // namespace Tamrix
