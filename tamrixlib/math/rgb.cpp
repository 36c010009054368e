#include "tamrixlib/math/rgb.h"

namespace Tamrix {

namespace {

constexpr float FULL_CIRCLE = 360.f;
constexpr float SECTOR = 60.f;

float wrapHue(const float degrees) {
    const float hue = std::fmod(degrees, FULL_CIRCLE);
    return hue < 0.f ? hue + FULL_CIRCLE : hue;
}

float hueInSectors(const Rgb& color, const float highest, const float chroma) {
    if (chroma == 0.f) {
        return 0.f;
    }
    if (color.r == highest) {
        return std::fmod((color.g - color.b) / chroma, 6.f);
    }
    return color.g == highest ? (color.b - color.r) / chroma + 2.f : (color.r - color.g) / chroma + 4.f;
}

} // namespace

Hsv Hsv::fromRgb(const Rgb& color) {
    const float highest = maxComponent(color);
    const float chroma = highest - minComponent(color);
    const float saturation = highest == 0.f ? 0.f : chroma / highest;
    return {wrapHue(SECTOR * hueInSectors(color, highest, chroma)), saturation, highest, color.a};
}

Rgb Hsv::toRgb() const {
    const float hue = wrapHue(h);
    const float chroma = v * s;
    const float middle = chroma * (1.f - std::fabs(std::fmod(hue / SECTOR, 2.f) - 1.f));
    const Rgb sectors[] = {{chroma, middle, 0.f}, {middle, chroma, 0.f}, {0.f, chroma, middle},
                           {0.f, middle, chroma}, {middle, 0.f, chroma}, {chroma, 0.f, middle}};
    // Written so that a hue that is not a number lands in the last sector too.
    const int sector = hue < 5.f * SECTOR ? static_cast<int>(hue / SECTOR) : 5;
    return (sectors[sector] + Rgb(v - chroma)).withAlpha(a);
}

} // namespace Tamrix
