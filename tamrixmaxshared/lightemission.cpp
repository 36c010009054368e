#include "tamrixmaxshared/lightemission.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/conversions.h"

#include <host/paramblock.h>
#include <host/units.h>

namespace Tamrix {
namespace {

constexpr float LUMENS_PER_WATT = 683.f;
constexpr float METERS_PER_MILLIMETER = 1e-3f;

} // namespace

bool isDegenerateLight(const IParamBlock2& block, const TimeValue t) {
    const auto isTooSmall = [&](const ParamID id) { return !(block.GetFloat(id, t) > MIN_LIGHT_SIZE); };
    return isTooSmall(LightParam::WIDTH) ||
           (LightShape::hasHeight(block.GetInt(LightParam::SHAPE, t)) && isTooSmall(LightParam::HEIGHT));
}

float getMillimetersPerUnit() {
    return float(GetMasterScale(UNITS_MILLIMETERS));
}

float convertIntensity(const int units, const float area, const float value) {
    const float squareMeters = area * sqr(getMillimetersPerUnit() * METERS_PER_MILLIMETER);
    switch (units) {
    case LightUnits::RADIANCE:
        return value;
    case LightUnits::LUMEN:
        return value / (LUMENS_PER_WATT * PI * squareMeters);
    case LightUnits::CANDELA:
        return value / (LUMENS_PER_WATT * squareMeters);
    case LightUnits::LUX:
        return value / (LUMENS_PER_WATT * PI);
    default:
        TAMRIX_STOP();
    }
}

LightEmission getEmission(const IParamBlock2& block, const TimeValue t, const float area) {
    if (!block.GetInt(LightParam::ON, t)) {
        return {};
    }
    const float intensity =
        convertIntensity(block.GetInt(LightParam::INTENSITY_UNITS, t), area, block.GetFloat(LightParam::INTENSITY, t));
    const Rgb color = toRgb(block.GetColor(LightParam::COLOR, t)).withAlpha(1.f);
    switch (block.GetInt(LightParam::COLOR_MODE, t)) {
    case LightColorMode::DIRECT:
        return {nullptr, color, intensity};
    case LightColorMode::KELVIN:
        return {nullptr, blackbodyRgb(block.GetFloat(LightParam::BLACKBODY_TEMP, t)), intensity};
    case LightColorMode::TEXMAP:
        return {block.GetTexmap(LightParam::TEXMAP, t), color, intensity};
    default:
        TAMRIX_STOP();
    }
}

} // namespace Tamrix
