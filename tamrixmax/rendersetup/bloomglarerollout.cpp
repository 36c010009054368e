#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>

namespace Tamrix {

namespace {

enum Control {
    IDC_BG_ENABLE = 2428,
    IDC_BG_STREAK_COUNT_EDIT = 2445,
    IDC_BG_BLOOM_INTENSITY_EDIT = 2444,
    IDC_BG_BLOOM_INTENSITY_SPIN = 2447,
    IDC_BG_STREAK_COUNT_SPIN = 2448,
    IDC_BG_THRESHOLD_EDIT = 2449,
    IDC_BG_THRESHOLD_SPIN = 2450,
    IDC_BG_GLARE_INTENSITY_EDIT = 2455,
    IDC_BG_ROTATION_EDIT = 2456,
    IDC_BG_GLARE_INTENSITY_SPIN = 2457,
    IDC_BG_ROTATION_SPIN = 2458,
    IDC_BG_COLOR_INTENSITY_EDIT = 2459,
    IDC_BG_STREAK_BLUR_EDIT = 2460,
    IDC_BG_COLOR_INTENSITY_SPIN = 2461,
    IDC_BG_STREAK_BLUR_SPIN = 2462,
    IDC_BG_COLOR_SHIFT_EDIT = 2463,
    IDC_BG_COLOR_SHIFT_SPIN = 2464,
};

constexpr float FIXED_STEP = 1.f;

using Cell = RolloutCell;

std::vector<RolloutGroup> layout() {
    return {{u"",
             {{Cell::checkBox(Prop::BLOOM_GLARE_ENABLE, IDC_BG_ENABLE, u"Enable",
                              u"Enable the bloom and glare post-process effect.\n\nNote: All bloom and glare controls "
                              u"can be interactively changed during/after rendering.")},
              {Cell::spinner(Prop::BLOOM_INTENSITY, IDC_BG_BLOOM_INTENSITY_EDIT, IDC_BG_BLOOM_INTENSITY_SPIN,
                             u"Bloom intensity:",
                             u"Linear scaling of the bloom effect (large, soft glow around bright areas); values "
                             u"greater than 0.0 enable the effect."),
               Cell::spinner(Prop::BLOOM_GLARE_THRESHOLD, IDC_BG_THRESHOLD_EDIT, IDC_BG_THRESHOLD_SPIN, u"Threshold:",
                             u"Only pixels brighter than this threshold are affected by bloom and glare. Increase "
                             u"this value to make the effect more localized around the brightest light sources only.")},
              {Cell::spinner(Prop::GLARE_INTENSITY, IDC_BG_GLARE_INTENSITY_EDIT, IDC_BG_GLARE_INTENSITY_SPIN,
                             u"Glare intensity:",
                             u"Linear scaling of the glare effect (more focused glow with streaks); values greater "
                             u"than 0.0 enable the effect."),
               Cell::spinner(Prop::GLARE_STREAK_COUNT, IDC_BG_STREAK_COUNT_EDIT, IDC_BG_STREAK_COUNT_SPIN,
                             u"Streak count:", u"Sets the number of streaks in the glare effect.")},
              {Cell::spinner(Prop::BLOOM_GLARE_COLOR_INTENSITY, IDC_BG_COLOR_INTENSITY_EDIT,
                             IDC_BG_COLOR_INTENSITY_SPIN, u"Color intensity:",
                             u"Adds color variation to the glare effect for additional artistic control."),
               Cell::spinner(Prop::GLARE_ROTATION, IDC_BG_ROTATION_EDIT, IDC_BG_ROTATION_SPIN, u"Rotation [°]:",
                             u"Alters the rotation of the glare effect.", FIXED_STEP)},
              {Cell::spinner(Prop::BLOOM_GLARE_COLOR_SHIFT, IDC_BG_COLOR_SHIFT_EDIT, IDC_BG_COLOR_SHIFT_SPIN,
                             u"Color shift:", u"Alternates the colors created by the Color intensity option."),
               Cell::spinner(Prop::GLARE_STREAK_BLUR, IDC_BG_STREAK_BLUR_EDIT, IDC_BG_STREAK_BLUR_SPIN, u"Streak blur:",
                             u"Controls blurring of all streaks in the glare effect. A value equal to 0.0 results in "
                             u"very sharp streaks, while a value equal to 1.0 leads to over-blurred streaks.")}}}};
}

class BloomGlareRollout final : public GeneratedRollout {
public:
    BloomGlareRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool enabled = readBool(Prop::BLOOM_GLARE_ENABLE);
        return {
            {{Prop::BLOOM_INTENSITY, Prop::GLARE_INTENSITY, Prop::BLOOM_GLARE_THRESHOLD,
              Prop::BLOOM_GLARE_COLOR_INTENSITY},
             enabled},
            {{Prop::BLOOM_GLARE_COLOR_SHIFT}, enabled && readNumber(Prop::BLOOM_GLARE_COLOR_INTENSITY) > 0.f},
            {{Prop::GLARE_STREAK_COUNT, Prop::GLARE_ROTATION, Prop::GLARE_STREAK_BLUR}, enabled},
        };
    }
};

} // namespace

Abstract::Rollout* makeBloomGlareRollout(const RolloutContext& context, const RolloutRow& row) {
    return new BloomGlareRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
