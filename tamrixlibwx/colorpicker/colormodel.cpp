#include "tamrixlibwx/colorpicker/colormodel.h"

#include "tamrixlib/color/colorscience.h"

#include <algorithm>
#include <cmath>

namespace Tamrix::Wx {

namespace {

constexpr float WHITE_KELVIN = 6500.f;

/// A value below this is black, whose saturation is taken as full.
constexpr float DARKEST_VALUE = 0.0001f;

} // namespace

float decodeChannel(const float encoded) {
    return std::pow(std::max(encoded, 0.f), PICKER_GAMMA);
}

float encodeChannel(const float linear) {
    return std::pow(std::max(linear, 0.f), 1.f / PICKER_GAMMA);
}

Hwb hsvToHwb(const Hsv& hsv) {
    return {hsv.h, (1.f - hsv.s) * hsv.v, 1.f - hsv.v};
}

Hsv hwbToHsv(const Hwb& hwb) {
    const float total = std::max(hwb.w + hwb.b, 1.f);
    const float whiteness = hwb.w / total;
    const float value = 1.f - hwb.b / total;
    return {hwb.h, std::abs(value) > DARKEST_VALUE ? std::max(0.f, 1.f - whiteness / value) : 1.f, value};
}

Rgb hwbToRgb(const Hwb& hwb) {
    return hwbToHsv(hwb).toRgb();
}

Rgb temperatureDisplayColor(const float kelvin) {
    static const Rgb WHITE = blackbodyRgb(WHITE_KELVIN);
    const Rgb balanced = (blackbodyRgb(kelvin) / WHITE).withAlpha(0.f);
    return saturate(mapLanes(balanced, encodeChannel));
}

Rgb neutralizingTint(const Rgb& color) {
    const float weakest = minComponent(color);
    const auto tint = [weakest](const float channel) { return channel == weakest ? 1.f : weakest / channel; };
    return {tint(color.r), tint(color.g), tint(color.b)};
}

ColorModel ColorModel::from(const Rgb& rgb) {
    const Hsv hsv = Hsv::fromRgb(rgb);
    return {rgb, hsv, hsvToHwb(hsv)};
}

ColorModel ColorModel::from(const Hsv& hsv) {
    return {hsv.toRgb(), hsv, hsvToHwb(hsv)};
}

ColorModel ColorModel::from(const Hwb& hwb) {
    const Hsv hsv = hwbToHsv(hwb);
    return {hsv.toRgb(), hsv, hwb};
}

} // namespace Tamrix::Wx
