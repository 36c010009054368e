#include "standins/engine/src/tracing/pixelfilter.h"

namespace Tamrix::Engine {
namespace {

constexpr int STEP_COUNT = 32;

/// For x from -1 to 1.
float getFilterWeight(const FilterType type, const float x) {
    switch (type) {
    case FilterType::NONE:
    case FilterType::BOX:
        return 1.f;
    case FilterType::TENT:
    case FilterType::SYMMETRIC_TENT:
        return 1.f - std::fabs(x);
    case FilterType::PARABOLIC:
        return 1.f - sqr(x);
    case FilterType::HANN:
        return 1.f + std::cos(PI * x);
    case FilterType::BLACKMAN_HARRIS:
        return 0.35875f + 0.48829f * std::cos(PI * x) + 0.14128f * std::cos(2.f * PI * x) +
               0.01168f * std::cos(3.f * PI * x);
    }
    TAMRIX_STOP();
}

} // namespace

PixelFilter::PixelFilter(const FilterType type, const float width) : width(type == FilterType::NONE ? 1.f : width) {
    for (int step = 0; step < STEP_COUNT; ++step) {
        profile.add(getFilterWeight(type, (float(step) + 0.5f) / STEP_COUNT * 2.f - 1.f));
    }
}

Vector2 PixelFilter::sampleOffset(const Vector2 random) const {
    const Vector2 steps(profile.pickContinuous(random.x), profile.pickContinuous(random.y));
    return (steps / STEP_COUNT - Vector2(0.5f)) * width;
}

} // namespace Tamrix::Engine
