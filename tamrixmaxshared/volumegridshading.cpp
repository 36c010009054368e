#include "tamrixmaxshared/volumegridshading.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/common/check.h"
#include "tamrixlib/math/float4.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

/// The temperature whose radiance factor is 1: the fourth root of 1 / RADIANCE_FACTOR.
constexpr float UNIT_RADIANCE_TEMPERATURE = 2728.2527f;
/// Below this a black body gives no visible light.
constexpr float LOWEST_GLOWING_TEMPERATURE = 798.f;

Rgb glow(const float temperature) {
    if (!(temperature >= LOWEST_GLOWING_TEMPERATURE)) {
        return Rgb::BLACK;
    }
    return max(blackbodyRgb(temperature), Rgb::BLACK);
}

float mean(const Rgb& value) {
    return (value.r + value.g + value.b) / 3.f;
}

} // namespace

Rgb mapChannelValue(const Rgb& value, const VolumeGridDataAccessor::ChannelShading& group,
                    const float temperatureScale) {
    const GridMapping& mapping = group.mapping;
    const float scale = mapping.inputScaling;
    switch (group.mode) {
    case VolumeGridDataAccessor::ChannelShading::RAW_DATA:
        return value;
    case VolumeGridDataAccessor::ChannelShading::CHANNEL_MAPPING: {
        const float x = mean(value) * scale;
        return mapping.gradient.getColorAt(x).toRgb() * (std::max(0.f, mapping.curve(x)) / scale);
    }
    case VolumeGridDataAccessor::ChannelShading::BLACKBODY: {
        const float temperature = mean(value) * temperatureScale;
        const float squared = temperature * temperature;
        const float radiance = squared * squared * RADIANCE_FACTOR * scale;
        return glow(temperature) * (std::max(0.f, mapping.curve(radiance)) / scale);
    }
    default:
        TAMRIX_STOP();
    }
}

Rgb previewChannelColor(const Rgb& value, const VolumeGridDataAccessor::ChannelShading& group,
                        const float temperatureScale) {
    Rgb color = mapChannelValue(value, group, temperatureScale) * group.scale * group.tint;
    if (group.mode != VolumeGridDataAccessor::ChannelShading::RAW_DATA) {
        color = color * group.mapping.inputScaling;
    }
    color = powApprox(max(color, Rgb::BLACK), 0.45454544f);
    for (int i = 0; i < 3; ++i) {
        color[i] = std::isnan(color[i]) ? 0.f : std::clamp(color[i], 0.f, 1.f);
    }
    return color;
}

Rgb complementHue(const Rgb& color) {
    Hsv hsv = Hsv::fromRgb(color);
    hsv.h += 180.f;
    return hsv.toRgb();
}

Rgb blackbodyPreviewColor(const float a, const float b) {
    const float factor = a / b;
    const float temperature = std::pow(factor, 0.25f) * UNIT_RADIANCE_TEMPERATURE;
    return glow(temperature) * std::min(factor, 1.f);
}

} // namespace Tamrix
