// The nearest thing to our light that the host's own model of a light can express.

#include "tamrixmaxshared/lightemission.h"
#include "tamrixmaxutils/light/light.h"

#include <host/interface.h>

namespace Tamrix {
namespace {

using Param = LightParam;

// From radiance times area to the host's multiplier, found by matching its lights to ours.
constexpr float OMNI_FACTOR = 34150.f;
constexpr float SPOT_FACTOR = 68300.f;
constexpr float FOCUSED_SPOT_FACTOR = 6761700.f;
/// How steeply a spot's factor grows with the light's directionality.
constexpr float FOCUS_EXPONENT = 3.f;

// A spot's cone, in degrees.
constexpr float NARROWEST_CONE = 18.f;
constexpr float WIDEST_CONE = 162.f;

// The host asks for more than the standard fields with the one value, and learns from the other that it got them.
constexpr DWORD EXTRA_REQUESTED = 0x100;
constexpr DWORD EXTRA_ANSWERED = 0x120;

constexpr float NEAR_FADE_END = 100.f;
constexpr float FAR_FADE_START = 100.f;
constexpr float FAR_FADE_END = 200.f;

} // namespace

RefResult Light::EvalLightState(const TimeValue t, Interval& valid, LightState* const state) {
    state->type = Type() == FSPOT_LIGHT ? SPOT_LGT : OMNI_LGT;
    state->on = pblock->GetInt(Param::ON, t);
    state->color = getViewportColor(t, valid);
    state->intens = getHostIntensity(t, valid);
    state->hotsize = GetHotspot(t, valid);
    state->fallsize = GetFallsize(t, valid);
    state->shape = GetSpotShape();
    state->aspect = GetAspect(t, valid);
    state->overshoot = GetOvershoot();
    state->shadow = GetShadow();
    state->affectDiffuse = GetAffectDiffuse();
    state->affectSpecular = GetAffectSpecular();
    state->ambientOnly = GetAmbientOnly();

    state->useNearAtten = FALSE;
    state->nearAttenStart = 0.f;
    state->nearAttenEnd = NEAR_FADE_END;
    state->useAtten = FALSE;
    state->attenStart = FAR_FADE_START;
    state->attenEnd = FAR_FADE_END;

    if (state->extra == EXTRA_REQUESTED) {
        state->extra = EXTRA_ANSWERED;
    }
    valid &= Validity(t);
    return REF_SUCCEED;
}

float Light::getHostIntensity(const TimeValue t, Interval& valid) {
    if (!pblock->GetInt(Param::ON, t)) {
        return 0.f;
    }
    if (emittingArea == 0.f) {
        // Has the host ask again after the first draw.
        valid = NEVER;
    }
    const float focus = std::pow(pblock->GetFloat(Param::DIRECTIONALITY, t), FOCUS_EXPONENT);
    const float factor = Type() == FSPOT_LIGHT ? SPOT_FACTOR + FOCUSED_SPOT_FACTOR * focus : OMNI_FACTOR;

    // Lumens and candelas are totals: any area gives the same product, also before ours is known.
    const int units = pblock->GetInt(Param::INTENSITY_UNITS, t);
    const float area = units == LightUnits::LUMEN || units == LightUnits::CANDELA ? 1.f : emittingArea;
    return factor * area * convertIntensity(units, area, GetIntensity(t, valid));
}

int Light::Type() {
    return LightShape::isFlat(pblock->GetInt(Param::SHAPE)) ? FSPOT_LIGHT : OMNI_LIGHT;
}

int Light::GetSpotShape() {
    return pblock->GetInt(Param::SHAPE) == LightShape::RECTANGLE ? RECT_LIGHT : CIRCLE_LIGHT;
}

BOOL Light::GetUseLight() {
    return pblock->GetInt(Param::ON, GetCOREInterface()->GetTime());
}

void Light::SetUseLight(const int on) {
    pblock->SetValue(Param::ON, GetCOREInterface()->GetTime(), on);
}

void Light::SetRGBColor(const TimeValue t, const Point3& color) {
    pblock->SetValue(Param::COLOR, t, Color(color));
}

float Light::GetIntensity(const TimeValue t, Interval& valid) {
    float intensity = 0.f;
    pblock->GetValue(Param::INTENSITY, t, intensity, valid);
    return intensity;
}

void Light::SetIntensity(const TimeValue t, const float intensity) {
    pblock->SetValue(Param::INTENSITY, t, intensity);
}

float Light::GetFallsize(TimeValue, Interval&) {
    return lerp(WIDEST_CONE, NARROWEST_CONE, pblock->GetFloat(Param::DIRECTIONALITY));
}

BOOL Light::GetAffectSpecular() {
    return pblock->GetInt(Param::VISIBLE_REFL);
}

} // namespace Tamrix
