#include "tamrixmaxshared/sunlight.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/conversions.h"

#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix::Utils {
namespace {

Rgb getChosenColor(const IParamBlock2& block, const TimeValue t) {
    switch (block.GetInt(SunParam::COLOR_MODE, t)) {
    case SunColorSource::DIRECT:
        return toRgb(block.GetColor(SunParam::COLOR_DIRECT, t));
    case SunColorSource::KELVIN:
        return max(blackbodyRgb(block.GetFloat(SunParam::BLACKBODY_TEMPERATURE, t)), Rgb::BLACK);
    case SunColorSource::REALISTIC:
        return Rgb::WHITE;
    default:
        TAMRIX_STOP();
    }
}

} // namespace

Dir getSunDirection(const INode& sunNode, const TimeValue t) {
    // Less than this is what rounding leaves of an axis that points straight down.
    constexpr float SHORTEST = 1e-5f;
    Dir axis = normalize(toDir(sunNode.GetObjectTM(t).GetRow(2)));
    axis.z = std::max(axis.z, 0.f);
    return length(axis) > SHORTEST ? normalize(axis) : Dir::UNIT_X;
}

Rgb getSunTint(const IParamBlock2& sunBlock, const TimeValue t) {
    const Rgb chosen = getChosenColor(sunBlock, t);
    const bool isBaked = sunBlock.GetInt(SunParam::LIGHTMIX_BAKE_ON, t);
    return isBaked ? chosen * toRgb(sunBlock.GetColor(SunParam::LIGHTMIX_BAKE_COLOR, t)) : chosen;
}

} // namespace Tamrix::Utils
