#include "tamrixmaxutils/cameramod/rollouts.h"

#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxutils/cameracommon/commonparams.h"
#include "tamrixmaxutils/cameracommon/effectrules.h"
#include "tamrixmaxutils/cameramod/params.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"

namespace Tamrix {

namespace {

using namespace Dlg;
using Param = CameraModParam;

enum {
    IDD_CAMERA_MOD_BASIC = 5581,
    IDD_CAMERA_MOD_PROJECTION = 6099,
    IDD_CAMERA_MOD_BLOOM_GLARE = 6101,
    IDD_CAMERA_MOD_TONE_MAPPING = 6103,
    IDD_CAMERA_MOD_VIGNETTE = 6104,
    IDD_CAMERA_MOD_SHARPENING = 6124,
};

// clang-format off
const DialogResource BASIC_DIALOG(IDD_CAMERA_MOD_BASIC, {
    group(u"Override camera settings", {
        paramRow(Param::ISO),
        paramRow(Param::SHUTTER_SPEED),
        paramRow(Param::F_STOP),
        paramRow(Param::SENSOR_WIDTH),
    }),
    group(u"DOF:", {
        param(Param::OVERRIDE_DOF_OFF),
        row({param(Param::USE_OVERRIDE_FOCUS), param(Param::FOCUS_DISTANCE)}),
    }),
});

const DialogResource TONE_MAPPING_DIALOG(IDD_CAMERA_MOD_TONE_MAPPING, {
    group(u"Override simple exposure", {
        row({param(Param::OVERRIDE_SIMPLE_EXPOSURE), param(Param::SIMPLE_EXPOSURE)}),
    }),
    group(u"Tone mapping", {
        param(Param::OVERRIDE_TONE_MAPPING),
        paramRow(Param::HIGHLIGHT_COMPRESSION),
        paramRow(Param::COLOR_TINT),
        paramRow(Param::WHITE_BALANCE),
        paramRow(Param::CONTRAST),
        paramRow(Param::SATURATION),
        paramRow(Param::FILMIC_HIGHLIGHTS),
        paramRow(Param::FILMIC_SHADOWS),
    }),
});

const DialogResource PROJECTION_DIALOG(IDD_CAMERA_MOD_PROJECTION, {
    group(u"Projection type", {
        row({param(Param::USE_TYPE_OVERRIDE), param(Param::TYPE_OVERRIDE)}),
        paramRow(Param::CYLINDER_HEIGHT),
    }),
    stereoGroup(u"Virtual reality mod (stereo)", Param::ENABLE_VR, CAMERA_MOD_STEREO_PARAMS),
});

const DialogResource BLOOM_GLARE_DIALOG(IDD_CAMERA_MOD_BLOOM_GLARE, {
    row({param(Param::OVERRIDE_BLOOM_GLARE), param(Param::ENABLE_BLOOM_GLARE)}),
    paramRow(Param::BLOOM_INTENSITY),
    paramRow(Param::GLARE_INTENSITY),
    paramRow(Param::BLOOM_GLARE_THRESHOLD),
    otherParams(),
});

const DialogResource VIGNETTE_DIALOG(IDD_CAMERA_MOD_VIGNETTE, {
    param(Param::OVERRIDE_VIGNETTE),
    paramRow(Param::VIGNETTE_INTENSITY),
});

const DialogResource SHARPENING_DIALOG(IDD_CAMERA_MOD_SHARPENING, {
    row({param(Param::OVERRIDE_SHARPENING), param(Param::ENABLE_SHARPENING)}),
    otherParams(),
});
// clang-format on

enum class ExposureType { SIMPLE = 0, PHOTOGRAPHIC = 1 };

/// False for both types while another renderer is active.
bool rendererExposes(const ExposureType type, const TimeValue t) {
    const ITamrixRenderer* const renderer = ITamrixRenderer::getActive();
    return renderer && renderer->getSettings().get(Prop::EXPOSURE_TYPE, t).asInt() == int(type);
}

class BasicModDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool hasDof = !values.isOn(Param::OVERRIDE_DOF_OFF);
        return {
            {{arrowsOf(Param::ISO)}, !rendererExposes(ExposureType::SIMPLE, values.t)},
            {{Param::USE_OVERRIDE_FOCUS}, hasDof},
            {{arrowsOf(Param::FOCUS_DISTANCE)}, hasDof && values.isOn(Param::USE_OVERRIDE_FOCUS)},
        };
    }
};

class ToneMapDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool mayBeSimple = !rendererExposes(ExposureType::PHOTOGRAPHIC, values.t);
        return {
            {{Param::OVERRIDE_SIMPLE_EXPOSURE}, mayBeSimple},
            {{arrowsOf(Param::SIMPLE_EXPOSURE)}, mayBeSimple && values.isOn(Param::OVERRIDE_SIMPLE_EXPOSURE)},
            // White balance greys its field, not its arrows.
            {{arrowsOf(Param::HIGHLIGHT_COMPRESSION), arrowsOf(Param::CONTRAST), arrowsOf(Param::SATURATION),
              arrowsOf(Param::FILMIC_HIGHLIGHTS), arrowsOf(Param::FILMIC_SHADOWS), Param::COLOR_TINT,
              editOf(Param::WHITE_BALANCE)},
             values.isOn(Param::OVERRIDE_TONE_MAPPING)},
        };
    }
};

class ProjectionDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool overrides = values.isOn(Param::USE_TYPE_OVERRIDE);
        const auto projection = values.as<ProjectionType>(Param::TYPE_OVERRIDE);
        const bool mayBeStereo = !overrides || allowsStereo(projection);
        const bool isStereo = mayBeStereo && values.isOn(Param::ENABLE_VR);
        return {
            {{Param::TYPE_OVERRIDE}, overrides},
            {{arrowsOf(Param::CYLINDER_HEIGHT)}, overrides && projection == ProjectionType::CYLINDRICAL},
            {{Param::ENABLE_VR}, mayBeStereo},
            {{arrowsOf(Param::VR_EYE_SEPARATION), arrowsOf(Param::VR_FRONT_OFFSET), Param::VR_CONVERGENCE_SOURCE},
             isStereo},
            {{arrowsOf(Param::VR_CONVERGENCE_DISTANCE)},
             isStereo && values.is(Param::VR_CONVERGENCE_SOURCE, VrConvergence::AT_DISTANCE)},
        };
    }
};

class BloomGlareModDlgProc final : public EffectRulesDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return getEffectRules(values, {bloomGlare<Param>()});
    }
};

class VignetteModDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return {{{arrowsOf(Param::VIGNETTE_INTENSITY)}, values.isOn(Param::OVERRIDE_VIGNETTE)}};
    }
};

class SharpeningModDlgProc final : public EffectRulesDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return getEffectRules(values, {sharpening<Param>()});
    }
};

} // namespace

std::vector<RolloutDesc> describeCameraModRollouts() {
    using In = CameraModRollout;
    static BasicModDlgProc basic;
    static ToneMapDlgProc toneMapping;
    static ProjectionDlgProc projection;
    static BloomGlareModDlgProc bloomGlare;
    static VignetteModDlgProc vignette;
    static SharpeningModDlgProc sharpening;
    return {
        {In::BASIC, IDD_CAMERA_MOD_BASIC, u"Basic Settings", &basic},
        {In::TONE_MAPPING, IDD_CAMERA_MOD_TONE_MAPPING, u"Tone Mapping", &toneMapping},
        {In::PROJECTION, IDD_CAMERA_MOD_PROJECTION, u"Camera Projection", &projection},
        {In::BLOOM_GLARE, IDD_CAMERA_MOD_BLOOM_GLARE, u"Bloom and Glare", &bloomGlare},
        {In::VIGNETTE, IDD_CAMERA_MOD_VIGNETTE, u"Vignette", &vignette},
        {In::SHARPENING, IDD_CAMERA_MOD_SHARPENING, u"Sharpening/Blurring", &sharpening},
    };
}

} // namespace Tamrix
