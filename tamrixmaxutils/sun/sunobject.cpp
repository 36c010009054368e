#include "tamrixmaxutils/sun/sunobject.h"

#include "tamrixlib/math/float4.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/sunlight.h"
#include "tamrixmaxutils/framework/calllater.h"
#include "tamrixmaxutils/framework/holdresume.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/scene/objectnodes.h"
#include "tamrixmaxutils/scene/spheremesh.h"
#include "tamrixmaxutils/sun/oldversions.h"

#include <engine/sun.h>
#include <host/interface.h>
#include <host/naturallight.h>
#include <host/node.h>

namespace Tamrix {

namespace {

constexpr Color TARGET_COLOR(1.f, 1.f, 0.f);

/// The sphere that stands for the sun in the scene, and the least change of its size that rebuilds it.
constexpr int SUN_MESH_SEGMENTS = 20;
constexpr int SUN_MESH_RINGS = 10;
constexpr float SUN_MESH_SIZE_TOLERANCE = 1e-6f;

using Utils::now;

float getZenithSunLuminance() {
    static const float luminance = average(getAverageSunLuminance(Sun(), /*sampleCount*/ 1000));
    return luminance;
}

} // namespace

bool isInDaylightSystem(const INode* const node) {
    const INode* const parent = node->GetParentNode();
    ::Object* const head = parent ? parent->GetObjectRef() : nullptr;
    return head && head->ClassID() == DAYLIGHT_ASSEMBLY_HEAD_CLASS_ID;
}

float getSunDistance(INode* const node, const TimeValue t) {
    constexpr float WITHOUT_SUN = 100.f;
    auto* const sun = node ? dynamic_cast<SunObject*>(Utils::getBaseObject(node, t)) : nullptr;
    if (!sun) {
        return WITHOUT_SUN;
    }
    if (isInDaylightSystem(node)) {
        return Length(node->GetParentNode()->GetParentTM(t).GetTrans() - node->GetObjectTM(t).GetTrans());
    }
    if (const INode* const target = node->GetTarget()) {
        return Length(target->GetNodeTM(t).GetTrans() - node->GetNodeTM(t).GetTrans());
    }
    return sun->GetParamBlock(0)->GetFloat(SunParam::TARGET_DISTANCE, t);
}

SunObject::SunObject(ClassDesc2* const classDesc)
    : LightTemplate(classDesc),
      TargetableObject(*this, TARGET_COLOR, Anchor::TARGET),
      // Later, since the host has not yet placed the node.
      nodeWatch(*this, [this](INode&) { callLater(*this, &SunObject::createMissingTargets); }) {}

IOResult SunObject::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldSun);
    return LightTemplate::Load(load);
}

BaseInterface* SunObject::GetInterface(const Interface_ID id) {
    return id == DOVREL_SUN_INTERFACE_ID ? static_cast<IDovrelSunInterface*>(this) : LightObject::GetInterface(id);
}

void SunObject::createMissingTargets() {
    if (!pblock->GetInt(SunParam::TARGETED) || belongsToDaylightSystem()) {
        return;
    }
    const HoldResume recorded;
    updateTargetNode(SunParam::TARGET_DISTANCE, true);
    GetCOREInterface()->RedrawViews(now(), REDRAW_NORMAL);
}

INode* SunObject::findFirstNode() const {
    const Stack<INode*> nodes = Utils::findNodesWithObject(this);
    return nodes.isEmpty() ? nullptr : nodes[0];
}

bool SunObject::belongsToDaylightSystem() const {
    const INode* const node = findFirstNode();
    return node && isInDaylightSystem(node);
}

Mesh* SunObject::getMesh(const TimeValue t, BOOL& needsDelete) {
    needsDelete = FALSE;
    const float size = pblock->GetFloat(SunParam::SIZE_MULTIPLIER, t);
    if (std::abs(meshSize - size) >= SUN_MESH_SIZE_TOLERANCE) {
        Utils::createSphereMesh(mesh, size, SUN_MESH_SEGMENTS, SUN_MESH_RINGS);
        meshSize = size;
    }
    return &mesh;
}

void SunObject::bakeLightMix(const Rgb& color, const float multiplier) {
    const TimeValue t = now();
    pblock->SetValue(SunParam::INTENSITY, t, pblock->GetFloat(SunParam::INTENSITY, t) * multiplier);
    pblock->SetValue(SunParam::LIGHTMIX_BAKE_COLOR, t, toColor(color));
    pblock->SetValue(SunParam::LIGHTMIX_BAKE_ON, t, TRUE);
}

BOOL SunObject::getEmission(const TimeValue t, INode* const node, Matrix3& tm, Point3& color, float& size) {
    tm = node->GetObjTMAfterWSM(t);
    color = GetRGBColor(t) * getZenithSunLuminance();
    return pblock->GetValue(SunParam::SIZE_MULTIPLIER, t, size, IgnoredValidity());
}

RefResult SunObject::EvalLightState(const TimeValue t, Interval& valid, LightState* const state) {
    state->type = DIRECT_LGT;
    state->on = pblock->GetInt(SunParam::ON, t);
    state->color = Color(GetRGBColor(t, valid));
    state->intens = GetIntensity(t, valid);

    state->hotsize = GetHotspot(t);
    state->fallsize = GetFallsize(t);
    state->shape = GetSpotShape();
    state->aspect = GetAspect(t);
    state->overshoot = GetOvershoot();
    state->shadow = GetShadow();
    state->affectDiffuse = GetAffectDiffuse();
    state->affectSpecular = GetAffectSpecular();
    state->ambientOnly = GetAmbientOnly();

    state->useNearAtten = state->useAtten = FALSE;
    state->nearAttenStart = state->nearAttenEnd = state->attenEnd = 0.f;
    state->attenStart = 1.f;

    valid &= blockValidity(t);
    return REF_SUCCEED;
}

BOOL SunObject::GetUseLight() {
    return pblock->GetInt(SunParam::ON, now());
}

Point3 SunObject::GetRGBColor(const TimeValue t, Interval& /*valid*/) {
    Rgb color = Utils::getSunTint(*pblock, t);
    if (pblock->GetInt(SunParam::COLOR_MODE, t) == SunColorSource::REALISTIC) {
        color *= getRealisticColor(t);
    }
    return toPoint3(powApprox(color, 1.f / Utils::getDisplayGamma()));
}

Rgb SunObject::getRealisticColor(const TimeValue t) const {
    Sun sun;
    sun.active = true;
    if (const INode* const node = findFirstNode()) {
        sun.direction = normalize(toDir(node->GetObjTMAfterWSM(t).GetRow(2)));
    }
    return max(getAverageSunLuminance(sun, /*sampleCount*/ 50) / getZenithSunLuminance(), Rgb::BLACK);
}

float SunObject::GetIntensity(const TimeValue t, Interval& valid) {
    int on = FALSE;
    float intensity = 0.f;
    if (pblock->GetValue(SunParam::ON, t, on, valid) && on) {
        pblock->GetValue(SunParam::INTENSITY, t, intensity, valid);
    }
    return intensity;
}

float SunObject::GetTDist(const TimeValue t, Interval& /*valid*/) {
    return getSunDistance(findFirstNode(), t);
}

} // namespace Tamrix
