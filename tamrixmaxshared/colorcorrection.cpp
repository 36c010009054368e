#include "tamrixmaxshared/colorcorrection.h"

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/colorcorrecttex.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tamrixmaxshared/conversions.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix::Utils {
namespace {

/// Anything darker has no exposure worth the name.
constexpr float BLACK_LEVEL = 1e-6f;

Texmap& createMap(const Class_ID classId) {
    auto* map = static_cast<Texmap*>(GetCOREInterface()->CreateInstance(TEXMAP_CLASS_ID, classId));
    TAMRIX_CHECK(map);
    map->Reset();
    return *map;
}

Texmap& createWrapper(Texmap* input, const TimeValue t) {
    if (!input) {
        input = &createMap(COLOR_TEX_CLASS_ID);
        input->SetName(u"White");
    }
    Texmap& wrapper = createMap(COLOR_CORRECT_TEX_CLASS_ID);
    IParamBlock2& block = *wrapper.GetParamBlock(0);
    block.SetValue(ColorCorrectTexParam::INPUT_TEXMAP, t, input);
    block.SetValue(ColorCorrectTexParam::AFFECTED_BY_COLOR_MAPPING, t, TRUE);
    return wrapper;
}

} // namespace

Texmap* wrapInColorCorrect(Texmap* map, const Rgb& color, const float multiplier) {
    using Param = ColorCorrectTexParam;
    const TimeValue t = GetCOREInterface()->GetTime();
    Texmap& wrapper = map && map->ClassID() == COLOR_CORRECT_TEX_CLASS_ID ? *map : createWrapper(map, t);
    IParamBlock2& block = *wrapper.GetParamBlock(0);

    // The tint is a colour swatch and must stay within 1, so the brightness goes into the exposure.
    const Rgb factor =
        toRgb(block.GetColor(Param::TINT, t)) * color * (multiplier * std::exp2(block.GetFloat(Param::EXPOSURE, t)));
    const float brightness = maxComponent(factor);
    if (brightness > BLACK_LEVEL) {
        block.SetValue(Param::EXPOSURE, t, std::log2(brightness));
        block.SetValue(Param::TINT, t, toColor(factor / brightness));
    } else {
        block.SetValue(Param::TINT, t, Color());
    }
    return &wrapper;
}

} // namespace Tamrix::Utils
