#include "tamrixmax/parsers/materialfactory/inputs.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/colortex.h"

#include <host/material.h>

namespace Tamrix {

MaterialInput createColorOrMap(const RenderParams& params, INode* const node, Texmap* const map, const Rgb& constant,
                               const Flags<MapFlag> flags, const float multiplier, const float amount) {
    if (!map || std::abs(multiplier) < NEGLIGIBLE || amount < NEGLIGIBLE) {
        return {constant};
    }
    if (const auto* const solid = dynamic_cast<const IColorTex*>(map)) {
        Interval valid = FOREVER;
        map->Update(params.time, valid);
        const Rgb color = solid->getColor();
        const float weight = amount * (flags.has(MapFlag::OPAQUE) ? 1.f : std::clamp(color.a, 0.f, 1.f));
        return {constant * (1.f - weight) + color * (multiplier * weight), true};
    }
    return {ColorOrMap(constant, makeShared<MaxMap>(params, node, map, flags, multiplier, amount))};
}

SharedPtr<Abstract::Map> createBumpMap(const RenderParams& params, INode* const node, Texmap* const map,
                                       const float strength) {
    constexpr float STRENGTH_SCALE = 0.25f;
    return createColorOrMap(params, node, map, Rgb::BLACK, MapFlag::OPAQUE, strength * STRENGTH_SCALE).map;
}

} // namespace Tamrix
