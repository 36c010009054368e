#include "standins/engine/src/tracing/aperture.h"

namespace Tamrix::Engine {
namespace {

constexpr int MIN_BLADES = 3;

Vector2 onCircle(const float angle) {
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

Aperture::Aperture(const CameraData& camera)
    : camera(camera), radialExponent(0.5f * std::exp(-camera.centerBias / 2.f)) {
    if (camera.dofEnabled && camera.bokehShape == BokehShape::IMAGE) {
        for (const Rgb& pixel : camera.bokehImage) {
            pixels.add(pixel.r + pixel.g + pixel.b);
        }
    }
}

Vector2 Aperture::sample(const Vector2 random, const Vector2 view) const {
    const Vector2 point = sampleShape(random) * Vector2(1.f + camera.anisotropy, 1.f - camera.anisotropy);

    // From the side, the lens barrel hides a part of the opening.
    const Vector2 outwards = view * 2.f - Vector2::ONE;
    const float hidden = std::abs(camera.vignetting) * length(outwards);
    if (!(hidden > 0.f)) {
        return point;
    }
    const Vector2 axis = (camera.vignetting > 0.f ? outwards : Vector2(-outwards.y, outwards.x)) / length(outwards);
    return point - axis * (dot(point, axis) * hidden / (1.f + hidden));
}

Vector2 Aperture::sampleShape(const Vector2 random) const {
    return pixels.isEmpty() ? sampleRim(random.y) * std::pow(random.x, radialExponent) : sampleImage(random);
}

Vector2 Aperture::sampleRim(const float random) const {
    if (camera.bokehShape != BokehShape::BLADED) {
        return onCircle(2.f * PI * random);
    }
    const float blades = float(std::max(camera.bladeCount, MIN_BLADES));
    const auto getCorner = [&](const float i) { return onCircle(camera.bladeRotation + 2.f * PI * i / blades); };
    const float blade = std::floor(random * blades);
    return lerp(getCorner(blade), getCorner(blade + 1.f), random * blades - blade);
}

Vector2 Aperture::sampleImage(const Vector2 random) const {
    const Pixel size = camera.bokehImage.size();
    const int index = pixels.pick(random.x);
    const float across = saturate(pixels.pickContinuous(random.x) - float(index));
    const Vector2 position(float(index % size.x) + across, float(index / size.x) + random.y);
    return position / Vector2(float(size.x), float(size.y)) * 2.f - Vector2::ONE;
}

} // namespace Tamrix::Engine
