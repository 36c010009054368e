#include "standins/engine/src/framebuffer/sharpening.h"

#include "standins/engine/src/render/rendersettings.h"
#include "tamrixlib/math/scalar.h"

#include <engine/propertyids.h>
#include <engine/settings.h>

#include <cmath>

namespace Tamrix::Engine {
namespace {

/// A radius below it leaves every pixel alone.
constexpr float SMALLEST_SIGMA = 1e-3f;

BitmapImpl<Rgb> blurAlong(const BitmapImpl<Rgb>& source, const bool horizontally, const float sigma) {
    const Stack<float> weights = gaussianKernel(sigma);
    const int reach = weights.size() / 2;
    const int width = source.width();
    const int height = source.height();
    BitmapImpl<Rgb> result(source.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum = Rgb::BLACK;
            for (int i = -reach; i <= reach; ++i) {
                const int fromX = horizontally ? std::clamp(x + i, 0, width - 1) : x;
                const int fromY = horizontally ? y : std::clamp(y + i, 0, height - 1);
                sum += source(fromX, fromY) * weights[i + reach];
            }
            result(x, y) = sum.withAlpha(source(x, y).a);
        }
    }
    return result;
}

} // namespace

Stack<float> gaussianKernel(const float sigma) {
    const int reach = std::max(1, int(std::ceil(3.f * sigma)));
    Stack<float> weights(2 * reach + 1);
    float total = 0.f;
    for (int i = -reach; i <= reach; ++i) {
        weights[i + reach] = std::exp(-0.5f * sqr(float(i) / sigma));
        total += weights[i + reach];
    }
    for (float& weight : weights) {
        weight /= total;
    }
    return weights;
}

BitmapImpl<Rgb> blurGaussian(const BitmapImpl<Rgb>& source, const float sigma) {
    if (!(sigma >= SMALLEST_SIGMA) || source.width() == 0 || source.height() == 0) {
        return source;
    }
    return blurAlong(blurAlong(source, true, sigma), false, sigma);
}

Sharpening::Sharpening(const Abstract::Settings& settings)
    : enabled(settings.getBool(Prop::SHARPENING_BLURRING_ENABLE)),
      amount(readClamped(settings, Prop::SHARPENING_AMOUNT).asFloat()),
      radius(readClamped(settings, Prop::SHARPENING_RADIUS).asFloat()),
      blurRadius(readClamped(settings, Prop::BLURRING_RADIUS).asFloat()) {}

void Sharpening::apply(BitmapImpl<Rgb>& picture) const {
    if (amount > 0.f && radius >= SMALLEST_SIGMA) {
        const BitmapImpl<Rgb> blurred = blurGaussian(picture, radius);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const Rgb& value = picture(x, y);
                picture(x, y) = max(value + (value - blurred(x, y)) * amount, Rgb::BLACK).withAlpha(value.a);
            }
        }
    }
    picture = blurGaussian(picture, blurRadius);
}

} // namespace Tamrix::Engine
