#include "tamrixmaxutils/skinmtl/skinmtl.h"

namespace Tamrix {

namespace {

using Param = SkinMtlParam;

} // namespace

std::pair<float, float> SkinMtl::reflectionWeights(const TimeValue t) const {
    const float first = pblock->GetFloat(Param::REFLECTION1_LEVEL, t);
    const float second = pblock->GetFloat(Param::REFLECTION2_LEVEL, t);
    const float total = first + second;
    return total > 1.f ? std::pair(first / total, second / total) : std::pair(first, second);
}

Color SkinMtl::highlightColor(const TimeValue t) const {
    const auto [first, second] = reflectionWeights(t);
    return pblock->GetColor(Param::REFLECTION1_COLOR, t) * first +
           pblock->GetColor(Param::REFLECTION2_COLOR, t) * second;
}

float SkinMtl::highlightGlossiness(const TimeValue t) const {
    const auto [first, second] = reflectionWeights(t);
    return first * pblock->GetFloat(Param::REFLECTION1_GLOSSINESS, t) +
           second * pblock->GetFloat(Param::REFLECTION2_GLOSSINESS, t);
}

float SkinMtl::highlightIor(const TimeValue t) const {
    const auto [first, second] = reflectionWeights(t);
    return first * pblock->GetFloat(Param::REFLECTION1_IOR, t) + second * pblock->GetFloat(Param::REFLECTION2_IOR, t);
}

bool SkinMtl::letsBackgroundThrough(const TimeValue t) const {
    const Color through = Color(1.f, 1.f, 1.f) - getLeveledColor(LOOK.opacity, t) +
                          getLeveledColor(Param::REFLECTION2_COLOR, Param::REFLECTION2_LEVEL, t) +
                          getLeveledColor(Param::REFLECTION1_COLOR, Param::REFLECTION1_LEVEL, t);
    return meanOf(through) > 0.f;
}

} // namespace Tamrix
