#include "tamrixmax/mapsubstitutions/falloffsubstitutetex.h"

#include <host/curvecontrol.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

namespace Falloff = HostMap::Falloff;

constexpr HostMap::ColorSlot SLOTS[] = {Falloff::FRONT, Falloff::SIDE};
constexpr ParamID PERCENTAGES[] = {Falloff::FRONT_AMOUNT, Falloff::SIDE_AMOUNT};
constexpr int OWN_CURVE_REFERENCE = 1;

} // namespace

FalloffSubstituteTex::FalloffSubstituteTex(Texmap& source, const TimeValue t) : SubstitutionMapBase(source, 1) {
    Interval valid = FOREVER;
    Update(t, valid);
}

void FalloffSubstituteTex::Update(const TimeValue t, Interval& valid) {
    time = t;
    updateOutput(Falloff::OUTPUT_REFERENCE, t, valid);

    auto* curves = dynamic_cast<ICurveCtl*>(clonePart(OWN_CURVE_REFERENCE, Falloff::CURVE_REFERENCE));
    if (curves) {
        curves->Update(t, valid);
    }
    mixCurve = curves ? curves->GetControlCurve(0) : nullptr;

    ratio = FalloffRatio(getSourceBlock(), t, valid);
    for (int i = 0; i < END_COUNT; ++i) {
        ends[i] = {readInput(SLOTS[i], t, valid), getSourceBlock().GetFloat(PERCENTAGES[i], t) / 100.f};
    }
}

Texmap* FalloffSubstituteTex::GetSubTexmap(const int slot) {
    TAMRIX_CHECK(slot >= 0 && slot < END_COUNT);
    return ends[slot].input.map;
}

void FalloffSubstituteTex::SetSubTexmap(const int slot, Texmap* map) {
    TAMRIX_CHECK(slot >= 0 && slot < END_COUNT);
    // The source is as private as this map. It keeps the new input alive, and the next update finds it there.
    getSourceBlock().SetValue(SLOTS[slot].map, 0, map);
    ends[slot].input.map = map;
}

template <typename TEvaluate>
auto FalloffSubstituteTex::mixEnds(ShadeContext& context, const TEvaluate& evaluate) const {
    const float position = ratio.evaluate(context);
    const auto front = evaluate(ends[0]);
    const auto side = evaluate(ends[1]);
    return filter(front + (side - front) * (mixCurve ? mixCurve->GetValue(time, position) : position));
}

AColor FalloffSubstituteTex::EvalColor(ShadeContext& context) {
    return mixEnds(context, [&](const End& end) { return end.evalColor(context); });
}

float FalloffSubstituteTex::EvalMono(ShadeContext& context) {
    return mixEnds(context, [&](const End& end) { return Intens(end.evalColor(context)); });
}

Point3 FalloffSubstituteTex::EvalNormalPerturb(ShadeContext& context) {
    return mixEnds(context, [&](const End& end) { return end.evalBump(context); });
}

AColor FalloffSubstituteTex::End::evalColor(ShadeContext& context) const {
    return usesMap() ? input.color + (input.map->EvalColor(context) - input.color) * mapAmount : input.color;
}

Point3 FalloffSubstituteTex::End::evalBump(ShadeContext& context) const {
    return usesMap() ? input.map->EvalNormalPerturb(context) * mapAmount : Point3();
}

} // namespace Tamrix
