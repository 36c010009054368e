#pragma once

#include "tamrixmaxshared/contract/renderer.h"

#include <engine/propertyids.h>
#include <engine/rayswitchermap.h>

namespace Tamrix {

/// The settings for what one kind of ray sees in place of the environment.
struct BackgroundOverride {
    RayKind kind;
    PropertyId enabled;
    PropertyId color;
    PropertyId useMap;
    ParamID map;
};

inline constexpr BackgroundOverride BACKGROUND_OVERRIDES[] = {
    {RayKind::DIRECT, Prop::BG_OVERRIDE_DIRECT, Prop::BG_COLOR_DIRECT, Prop::BG_TEXMAP_USE_DIRECT,
     RendererParam::BG_TEXMAP_DIRECT},
    {RayKind::REFLECTED, Prop::BG_OVERRIDE_REFLECT, Prop::BG_COLOR_REFLECT, Prop::BG_TEXMAP_USE_REFLECT,
     RendererParam::BG_TEXMAP_REFLECT},
    {RayKind::REFRACTED, Prop::BG_OVERRIDE_REFRACT, Prop::BG_COLOR_REFRACT, Prop::BG_TEXMAP_USE_REFRACT,
     RendererParam::BG_TEXMAP_REFRACT},
};

} // namespace Tamrix
