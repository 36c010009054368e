#pragma once

// The enabling rules of the frame buffer's effects that the camera and the camera modifier both override.

#include "tamrixmaxutils/framework/enablingdlgproc.h"

namespace Tamrix {

/// The procedure of a rollout of switched effects: an effect's override enables its own switch, and the two together
/// enable the spinners of its settings, leaving their fields.
class EffectRulesDlgProc : public EnablingDlgProc {
protected:
    struct Effect {
        ParamID override;
        ParamID enable;
        std::vector<ParamID> settings;
    };

    /// Under the ids of the camera's block or of the modifier's, which name them alike.
    template <typename TParam>
    static Effect bloomGlare() {
        return {TParam::OVERRIDE_BLOOM_GLARE,
                TParam::ENABLE_BLOOM_GLARE,
                {TParam::BLOOM_INTENSITY, TParam::GLARE_INTENSITY, TParam::BLOOM_GLARE_THRESHOLD,
                 TParam::BLOOM_GLARE_COLOR_INTENSITY, TParam::BLOOM_GLARE_COLOR_SHIFT, TParam::GLARE_STREAK_COUNT,
                 TParam::GLARE_ROTATION, TParam::GLARE_STREAK_BLUR}};
    }

    template <typename TParam>
    static Effect sharpening() {
        return {TParam::OVERRIDE_SHARPENING,
                TParam::ENABLE_SHARPENING,
                {TParam::SHARPENING_AMOUNT, TParam::SHARPENING_RADIUS, TParam::BLURRING_RADIUS}};
    }

    static std::vector<Rule> getEffectRules(const BlockValues& values, const std::initializer_list<Effect> effects) {
        std::vector<Rule> rules;
        for (const Effect& effect : effects) {
            rules.push_back({{effect.enable}, values.isOn(effect.override)});
            Rule settings{{}, values.areOn({effect.override, effect.enable})};
            for (const ParamID setting : effect.settings) {
                settings.controls.push_back(arrowsOf(setting));
            }
            rules.push_back(std::move(settings));
        }
        return rules;
    }
};

} // namespace Tamrix
