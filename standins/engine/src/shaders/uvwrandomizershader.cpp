#include <engine/uvwrandomizershader.h>

#include "standins/engine/src/tracing/sampler.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

/// A number of its own for each range of one hash.
float fractionOf(const std::uint64_t hash, const int range) {
    return Engine::drawFraction(hash, std::uint64_t(range + 1));
}

} // namespace

float UvwRandomizerShader::Range::pick(const float fraction) const {
    const float value = from + (to - from) * fraction;
    if (!(step > 0.f)) {
        return value;
    }
    // The nearest multiple within the range, or the end nearest to it when the range holds none.
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    const float multiple = std::round(value / step) * step;
    if (multiple < low) {
        return std::ceil(low / step) * step <= high ? std::ceil(low / step) * step : low;
    }
    if (multiple > high) {
        return std::floor(high / step) * step >= low ? std::floor(high / step) * step : high;
    }
    return multiple;
}

Pos UvwRandomizerShader::getUvw(const Pos& uvw, const std::uint64_t hash) const {
    const auto pick = [&](const int range) { return ranges[range].pick(fractionOf(hash, range)); };
    const float uScale = pick(U_SCALE);
    const float vScale = lockScale ? uScale : pick(V_SCALE);
    const float angle = pick(W_ROTATION);
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const float u = (uvw.x - 0.5f) * uScale;
    const float v = (uvw.y - 0.5f) * vScale;
    return {cosine * u - sine * v + 0.5f + pick(U_OFFSET), sine * u + cosine * v + 0.5f + pick(V_OFFSET), uvw.z};
}

} // namespace Tamrix
