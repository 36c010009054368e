#include "tamrixmaxutils/bumpconvertertex/bumpconvertertex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/bumpconvertertex/shiftedcontext.h"

#include <engine/shadecontext.h>
#include <host/uvgen.h>

#include <algorithm>
#include <numbers>

namespace Tamrix {

namespace {

using Param = BumpConverterTexParam;

/// The perturbation is a hundredth of the slope at strength 1.
constexpr float STRENGTH_SCALE = 0.01f;
/// An environment's coordinates span the whole sphere, so their footprint is a fixed half.
constexpr float ENVIRONMENT_FOOTPRINT = 0.5f;
/// Where the engine reports no footprint, the step is this share of the scale, backwards.
constexpr float FALLBACK_STEP = -0.02f;
/// Axes whose step is below this share of the largest are left out.
constexpr float NEGLIGIBLE_STEP = 0.001f;
constexpr float INV_PI = std::numbers::inv_pi_v<float>;

} // namespace

void BumpConverterTex::updateImpl(const TimeValue t, Interval& valid) {
    input = pblock->GetTexmap(Param::INPUT, t);
    if (input) {
        input->Update(t, valid);
        mapChannel = input->GetMapChannel();
    }
    strength = pblock->GetFloat(Param::STRENGTH, t);
    blur = pblock->GetFloat(Param::BLUR, t);
}

AColor BumpConverterTex::EvalColor(ShadeContext& context) {
    return input ? input->EvalColor(context) : AColor(0.f, 0.f, 0.f, 1.f);
}

Point3 BumpConverterTex::EvalNormalPerturb(ShadeContext& context) {
    Point3 cached;
    if (context.GetCache(this, cached)) {
        return cached;
    }
    const Point3 perturbation = gradient(context) * (strength * STRENGTH_SCALE);
    context.PutCache(this, perturbation);
    return perturbation;
}

Point3 BumpConverterTex::gradient(ShadeContext& context) const {
    const IShadeContext* const engine = input ? getEngineContext(context) : nullptr;
    if (!engine) {
        return {};
    }
    BumpConverterShadeContext shifted(context);

    UVGen* const uvGen = input->GetTheUVGen();
    const bool isEnvironment = uvGen && uvGen->GetSlotType() == MAPSLOT_ENVIRON;
    const float scale = (isEnvironment ? ENVIRONMENT_FOOTPRINT : engine->getPixelWorldRatio(1.f)) * blur;

    Point3 step = toPoint3(engine->getUvwFootprint(mapChannel)) * scale;
    if (step.x == 0.f && step.y == 0.f && step.z == 0.f) {
        step = Point3(1.f, 1.f, 1.f) * (scale * FALLBACK_STEP);
    }
    Point2 screenUv, screenFootprint;
    context.ScreenUV(screenUv, screenFootprint);
    const Point3 screenStep(screenFootprint.x * blur, screenFootprint.y * blur, 0.f);
    float angleStep = (context.RayConeAngle() * INV_PI + context.Curve() * INV_PI) * blur;
    if (angleStep == 0.f) {
        angleStep = (screenStep.x + screenStep.y) * 0.5f;
    }
    Point3 dP[3];
    context.DPdUVW(dP, mapChannel);

    const float threshold = NEGLIGIBLE_STEP * std::max({step.x, step.y, step.z});
    Point3 sum;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(step[axis]) <= threshold) {
            continue;
        }
        Point3 unit;
        unit[axis] = 1.f;
        shifted.positionOffset = dP[axis] * scale;
        shifted.uvwOffset = unit * step[axis];
        shifted.screenOffset = axis < 2 ? Point2(unit.x, unit.y) * screenStep[axis] : Point2();
        shifted.viewOffset = unit * angleStep;
        const float ahead = input->EvalMono(shifted);
        shifted.negateOffsets();
        const float behind = input->EvalMono(shifted);
        sum += dP[axis] * ((behind - ahead) / step[axis]);
    }
    return sum;
}

} // namespace Tamrix
