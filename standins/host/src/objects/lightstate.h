#pragma once

#include <host/light.h>

namespace HostStandin {

/// What a light hands the renderer, its colour times `filter`: white for a light that has no filter.
inline RefResult evalLightState(GenLight& light, const TimeValue t, Interval& valid, const Point3& filter,
                                LightState& state) {
    state = LightState();
    state.on = light.GetUseLight();
    const Point3 color = light.GetRGBColor(t, valid);
    state.color = Color(color.x * filter.x, color.y * filter.y, color.z * filter.z);
    state.intens = light.GetIntensity(t, valid);
    state.shadow = light.GetShadow();
    state.affectDiffuse = light.GetAffectDiffuse();
    state.affectSpecular = light.GetAffectSpecular();
    return REF_SUCCEED;
}

} // namespace HostStandin
