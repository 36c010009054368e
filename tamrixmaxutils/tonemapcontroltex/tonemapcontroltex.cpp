#include "tamrixmaxutils/tonemapcontroltex/tonemapcontroltex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"

namespace Tamrix {

namespace {

using Param = TonemapControlTexParam;

/// Every stage: a colour that keeps them all needs no compensation.
constexpr Flags<PostStage> ALL_STAGES(PostStage::EXPOSURE, PostStage::LUT, PostStage::TONE_MAPPING,
                                      PostStage::DISPLAY_ENCODING);

} // namespace

void TonemapControlTex::updateImpl(const TimeValue t, Interval& valid) {
    exposureAffected = pblock->GetInt(Param::EXPOSURE_AFFECTED, t) != 0;
    lutAffected = pblock->GetInt(Param::LUT_AFFECTED, t) != 0;
    toneMappingAffected = pblock->GetInt(Param::TONE_MAPPING_AFFECTED, t) != 0;
    input = pblock->GetTexmap(Param::INPUT_TEXMAP, t);
    if (input) {
        input->Update(t, valid);
    }
}

void TonemapControlTex::cloneDataFrom(const TonemapControlTex& source) {
    exposureAffected = source.exposureAffected;
    lutAffected = source.lutAffected;
    toneMappingAffected = source.toneMappingAffected;
    input = pblock->GetTexmap(Param::INPUT_TEXMAP, 0);
}

Flags<PostStage> TonemapControlTex::getKeptStages() const {
    Flags<PostStage> kept = PostStage::DISPLAY_ENCODING;
    kept.set(PostStage::EXPOSURE, exposureAffected);
    kept.set(PostStage::LUT, lutAffected);
    kept.set(PostStage::TONE_MAPPING, toneMappingAffected);
    return kept;
}

Rgb TonemapControlTex::shield(ShadeContext& context, const Rgb& color) const {
    const Flags<PostStage> kept = getKeptStages();
    const IShadeContext* const engine = getEngineContext(context);
    return engine && kept != ALL_STAGES ? engine->removePostprocessing(color, kept) : color;
}

AColor TonemapControlTex::EvalColor(ShadeContext& context) {
    if (!input) {
        return {0.f, 0.f, 0.f, 0.f};
    }
    const Rgb shielded = shield(context, toRgb(input->EvalColor(context)));
    return {shielded.r, shielded.g, shielded.b, 1.f};
}

float TonemapControlTex::EvalMono(ShadeContext& context) {
    if (!input) {
        return 0.f;
    }
    const float value = input->EvalMono(context);
    const Rgb shielded = shield(context, Rgb(value, value, value, value));
    return meanOfThirds(shielded);
}

Point3 TonemapControlTex::EvalNormalPerturb(ShadeContext& context) {
    return input ? input->EvalNormalPerturb(context) : Point3();
}

} // namespace Tamrix
