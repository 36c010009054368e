#include <engine/map.h>
#include <engine/widegamut.h>

namespace Tamrix {

void ColorOrMap::set(const Rgb& color, SharedPtr<Abstract::Map> over) {
    map = std::move(over);
    constant = color;
    wideConstant = toWideRadiance(color);
    wideConstantClamped = toWideReflectance(color);
    average = Tamrix::average(color);
    averageClamped = saturate(average);
}

Rgb ColorOrMap::evalColor(IShadeContext& context, MapEvalCache* cache) const {
    if (!map) {
        return constant;
    }
    float weight = 1.f;
    const Rgb mapped = map->evalColor(context, cache, weight);
    const Rgb mixed = lerp(constant, mapped, weight);
    return isFinite(mixed) ? mixed : constant;
}

float ColorOrMap::evalMono(IShadeContext& context, MapEvalCache* cache) const {
    if (!map) {
        return average;
    }
    float weight = 1.f;
    const float mapped = map->evalMono(context, cache, weight);
    const float mixed = lerp(average, mapped, weight);
    return std::isfinite(mixed) ? mixed : average;
}

Rgb ColorOrMap::evalRadiance(IShadeContext& context, MapEvalCache* cache) const {
    return map ? toWideRadiance(evalColor(context, cache)) : wideConstant;
}

Rgb ColorOrMap::evalReflectance(IShadeContext& context, MapEvalCache* cache) const {
    return map ? toWideReflectance(evalColor(context, cache)) : wideConstantClamped;
}

} // namespace Tamrix
