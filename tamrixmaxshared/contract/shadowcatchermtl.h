#pragma once

// The matte that shows a photograph's back plate and catches the scene's shadows on it.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID SHADOW_CATCHER_MTL_CLASS_ID(0x398acead, 0xacdc3625);

struct ShadowCatcherMtlParam {
    enum : ParamID {
        BACKPLATE_COLOR = 301,
        BACKPLATE_TEXMAP = 302,
        ALPHA_MODE = 303,
        SHADOW_AMOUNT = 304,
        REFLECT_LEVEL = 306,
        COLOR_REFLECT = 307,
        REFLECT_IOR = 308,
        REFLECT_GLOSSINESS = 309,
        PROJECTION_MODE = 310,
        /// Not read by the renderer.
        PRESERVE_ASPECT_RATIO = 311,
        USE_ENVIRO_OFFSCREEN = 312,
        OFFSCREEN_COLOR = 313,
        OFFSCREEN_MAP = 350,
        FRESNEL_IOR_TEXMAP = 351,
        REFLECT_GLOSSINESS_TEXMAP = 352,
        BUMP = 353,
        REFLECT_COLOR_TEXMAP = 354,
        BUMP_AMOUNT = 355,
        PROJECT_REFLECTION_MAPS = 356,
        /// Marks a material that was converted from an older scene.
        LEGACY_REFLECT = 357,
        LEGACY_ENABLE = 358,
    };
};

/// The values of ALPHA_MODE.
struct ShadowCatcherAlphaMode {
    enum : int { SOLID = 1, COMPOSITING = 2, TRANSPARENT = 3 };
};

/// The values of PROJECTION_MODE.
struct ShadowCatcherProjection {
    enum : int { SCREEN = 0, ENVIRONMENT = 1, UNCHANGED = 2 };
};

} // namespace Tamrix
