#include "standins/engine/src/textures/imageaxis.h"

namespace Tamrix {

namespace {

using WrapMode = UvMapper::WrapMode;
using Interpolation = TextureShader::Interpolation;

/// A filter of more texels than this is smoother than the cubic one.
constexpr float CUBIC_WIDTH = 2.f;

int floorToInt(const float x) {
    const int truncated = int(x);
    return truncated - (x < float(truncated));
}

/// Into the first tile.
float fold(const float coordinate, const WrapMode wrap) {
    switch (wrap) {
    case WrapMode::REPEAT:
        return coordinate - std::floor(coordinate);
    case WrapMode::MIRROR:
        return 1.f - std::abs(coordinate - 2.f * std::floor(coordinate / 2.f) - 1.f);
    case WrapMode::NONE:
        break;
    }
    return coordinate;
}

// Positions and widths are in texels, whose middles lie at the halves.

/// A box of one texel interpolates linearly. One that covers too many is read at even steps.
void addBox(Taps& taps, const float centre, const float width) {
    const float low = centre - width / 2.f;
    if (width > float(Taps::CAPACITY - 1)) {
        for (int i = 0; i < Taps::CAPACITY; ++i) {
            taps.add(floorToInt(low + width * (float(i) + 0.5f) / Taps::CAPACITY), 1.f / Taps::CAPACITY);
        }
        return;
    }
    int texel = floorToInt(low);
    float room = float(texel + 1) - low;
    for (float left = width; left > 0.f && taps.count < Taps::CAPACITY; left -= room, room = 1.f) {
        taps.add(texel++, std::min(left, room) / width);
    }
}

/// The cubic B-spline, which never overshoots: a sun in a panorama gets no dark ring.
void addCubic(Taps& taps, const float centre) {
    const int before = floorToInt(centre - 0.5f);
    const float t = centre - 0.5f - float(before);
    const float s = 1.f - t;
    taps.add(before - 1, s * s * s / 6.f);
    taps.add(before, 2.f / 3.f - t * t * (1.f - t / 2.f));
    taps.add(before + 1, 2.f / 3.f - s * s * (1.f - s / 2.f));
    taps.add(before + 2, t * t * t / 6.f);
}

} // namespace

ImageAxis::ImageAxis(const TextureShader::Config& config, const int axis)
    : wrap(axis == 0 ? config.mapping.wrapU : config.mapping.wrapV), interpolation(config.interpolation) {
    const TextureShader::Rectangle crop = config.crop.valueOr(TextureShader::Rectangle());
    const TextureShader::Rectangle place = config.place.valueOr(TextureShader::Rectangle());
    const Pixel resolution = config.image->getResolution();
    const int total = axis == 0 ? resolution.x : resolution.y;

    // Rounding must not bring in the texel beside a crop that follows the grid.
    constexpr float SLACK = 1e-3f;
    cropStart = saturate(crop.min[axis]) * float(total);
    const float cropEnd = std::max(cropStart, saturate(crop.max[axis]) * float(total));
    firstTexel = std::min(int(cropStart + SLACK), total - 1);
    texelCount = clamp(int(std::ceil(cropEnd - SLACK)) - firstTexel, 1, total - firstTexel);

    placeMin = place.min[axis];
    placeMax = place.max[axis];
    texelsPerUnit = (cropEnd - cropStart) / (placeMax - placeMin);
    isSeamless = wrap == WrapMode::REPEAT && placeMax - placeMin >= 1.f;
}

Taps ImageAxis::getTaps(const float coordinate, const float footprint, const bool bleeds) const {
    Taps taps;
    const float inTile = fold(coordinate, wrap);
    if (!(inTile >= placeMin && inTile <= placeMax && std::isfinite(texelsPerUnit))) {
        return taps;
    }
    const float centre = cropStart - float(firstTexel) + (inTile - placeMin) * texelsPerUnit;
    const float asked = footprint * texelsPerUnit;
    const float width = asked > 1.f ? std::min(asked, float(texelCount)) : 1.f;
    if (interpolation == Interpolation::NEAREST) {
        taps.add(std::min(floorToInt(centre), texelCount - 1), 1.f);
    } else if (interpolation == Interpolation::BICUBIC && width < CUBIC_WIDTH) {
        addCubic(taps, centre);
    } else {
        addBox(taps, centre, width);
    }

    for (int i = 0; i < taps.count; ++i) {
        int& texel = taps.texels[i];
        if (texel < 0 || texel >= texelCount) {
            texel =
                isSeamless && bleeds ? (texel % texelCount + texelCount) % texelCount : clamp(texel, 0, texelCount - 1);
        }
        texel += firstTexel;
    }
    return taps;
}

} // namespace Tamrix
