#include "standins/engine/src/framebuffer/bloomglare.h"

#include "standins/engine/src/framebuffer/sharpening.h"

#include "tamrixlib/image/bucket.h"
#include "tamrixlib/math/scalar.h"
#include "tamrixlib/math/vector2.h"

#include <engine/propertyids.h>
#include <engine/settings.h>

#include <cmath>
#include <numbers>

namespace Tamrix::Engine {
namespace {

/// The reach of the halo and of a streak, as shares of the picture's larger side.
constexpr float BLOOM_REACH = 0.04f;
constexpr float STREAK_REACH = 0.15f;
/// Share of the spilt light that a streak keeps per pixel, at no blur and at full blur.
constexpr float SHARP_STREAK_DECAY = 0.9f;
constexpr float WIDE_STREAK_DECAY = 0.97f;

/// The largest value of an IEEE 754 half, and its bits of mantissa.
constexpr float HALF_MAX = 65504.f;
constexpr int HALF_MANTISSA_BITS = 10;
/// The exponent of its smallest normal value, below which its steps stay those of the subnormals.
constexpr int HALF_MIN_EXPONENT = -14;

/// Rounds to the nearest value that a 16-bit float holds.
float toHalfPrecision(const float value) {
    if (!(std::abs(value) > 0.f)) {
        return value;
    }
    if (std::abs(value) >= HALF_MAX) {
        return std::copysign(HALF_MAX, value);
    }
    int exponent = 0;
    std::frexp(value, &exponent);
    const float step = std::ldexp(1.f, std::max(exponent - 1, HALF_MIN_EXPONENT) - HALF_MANTISSA_BITS);
    return std::nearbyint(value / step) * step;
}

Rgb toHalfPrecision(const Rgb& color) {
    return mapLanes(color, [](const float c) { return toHalfPrecision(c); });
}

BitmapImpl<Rgb> takeBrightPart(const BitmapImpl<Rgb>& picture, const float threshold, const bool halfFloat) {
    BitmapImpl<Rgb> bright(picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb spilt = max(picture(x, y) - Rgb(threshold), Rgb::BLACK);
            bright(x, y) = (halfFloat ? toHalfPrecision(spilt) : spilt).withAlpha(0.f);
        }
    }
    return bright;
}

/// Twice a hue of full saturation, whose mean around the wheel is white.
Rgb spectrumAt(const float turn) {
    return Hsv(360.f * (turn - std::floor(turn)), 1.f, 1.f).toRgb() * 2.f;
}

/// One direction of a separable Gaussian blur that keeps the total.
BitmapImpl<Rgb> blurAlong(const BitmapImpl<Rgb>& source, const Pixel step, const float sigma) {
    const Stack<float> weights = gaussianKernel(sigma);
    const int radius = weights.size() / 2;
    BitmapImpl<Rgb> result(source.size());
    result.fill(Rgb::BLACK);
    const Bucket whole{Pixel::ZERO, source.size()};
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const Rgb& value = source(x, y);
            if (value == Rgb::BLACK) {
                continue;
            }
            for (int i = -radius; i <= radius; ++i) {
                const Pixel to(x + step.x * i, y + step.y * i);
                if (whole.contains(to)) {
                    result[to] += value * weights[i + radius];
                }
            }
        }
    }
    return result;
}

void addBloom(const BitmapImpl<Rgb>& bright, const float intensity, BitmapImpl<Rgb>& picture) {
    const float sigma = BLOOM_REACH * float(std::max(picture.width(), picture.height())) / 3.f + 1.f;
    const BitmapImpl<Rgb> halo = blurAlong(blurAlong(bright, {1, 0}, sigma), {0, 1}, sigma);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture(x, y) += (halo(x, y) * intensity).withAlpha(0.f);
        }
    }
}

void addGlare(const BitmapImpl<Rgb>& bright, const BloomGlare& settings, BitmapImpl<Rgb>& picture) {
    const int reach = std::max(2, int(STREAK_REACH * float(std::max(picture.width(), picture.height()))));
    const float decay = lerp(SHARP_STREAK_DECAY, WIDE_STREAK_DECAY, saturate(settings.streakBlur));
    // Each streak runs both ways from the pixel, so a star of n streaks has 2n rays.
    const int rays = 2 * std::max(1, settings.streakCount);
    float total = 0.f;
    for (int step = 1; step <= reach; ++step) {
        total += std::pow(decay, float(step));
    }
    const float share = settings.glareIntensity / (float(rays) * total);
    const Bucket whole{Pixel::ZERO, picture.size()};
    for (int ray = 0; ray < rays; ++ray) {
        const float angle = (settings.rotation + 360.f * float(ray) / float(rays)) * std::numbers::pi_v<float> / 180.f;
        const Vector2 way(std::cos(angle), std::sin(angle));
        for (int y = 0; y < bright.height(); ++y) {
            for (int x = 0; x < bright.width(); ++x) {
                const Rgb& value = bright(x, y);
                if (value == Rgb::BLACK) {
                    continue;
                }
                float weight = share;
                for (int step = 1; step <= reach; ++step) {
                    weight *= decay;
                    const Pixel to(x + int(std::lround(way.x * float(step))),
                                   y + int(std::lround(way.y * float(step))));
                    if (whole.contains(to)) {
                        const Rgb tint = lerp(Rgb::WHITE, spectrumAt(float(step) / float(reach) + settings.colorShift),
                                              saturate(settings.colorIntensity));
                        picture[to] += (value * tint * weight).withAlpha(0.f);
                    }
                }
            }
        }
    }
}

} // namespace

BloomGlare::BloomGlare(const Abstract::Settings& settings)
    : enabled(settings.getBool(Prop::BLOOM_GLARE_ENABLE)),
      bloomIntensity(settings.getFloat(Prop::BLOOM_INTENSITY)),
      glareIntensity(settings.getFloat(Prop::GLARE_INTENSITY)),
      streakCount(settings.getInt(Prop::GLARE_STREAK_COUNT)),
      rotation(settings.getFloat(Prop::GLARE_ROTATION)),
      streakBlur(settings.getFloat(Prop::GLARE_STREAK_BLUR)),
      threshold(settings.getFloat(Prop::BLOOM_GLARE_THRESHOLD)),
      colorIntensity(settings.getFloat(Prop::BLOOM_GLARE_COLOR_INTENSITY)),
      colorShift(settings.getFloat(Prop::BLOOM_GLARE_COLOR_SHIFT)),
      halfFloat(settings.getBool(Prop::BLOOM_GLARE_HALF_FLOAT)) {}

void BloomGlare::apply(BitmapImpl<Rgb>& picture, const bool bloom, const bool glare) const {
    if (!bloom && !glare) {
        return;
    }
    const BitmapImpl<Rgb> bright = takeBrightPart(picture, threshold, halfFloat);
    if (bloom) {
        addBloom(bright, bloomIntensity, picture);
    }
    if (glare) {
        addGlare(bright, *this, picture);
    }
}

} // namespace Tamrix::Engine
