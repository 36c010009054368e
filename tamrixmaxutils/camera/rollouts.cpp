#include "tamrixmaxutils/camera/rollouts.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixmaxshared/lutfiles.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tamrixmaxshared/undostep.h"
#include "tamrixmaxutils/camera/choices.h"
#include "tamrixmaxutils/camera/params.h"
#include "tamrixmaxutils/cameracommon/commonparams.h"
#include "tamrixmaxutils/cameracommon/effectrules.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"

namespace Tamrix {

namespace {

using namespace Dlg;
using WinApi::ComboBoxWrapper;
using Param = CameraParam;

enum {
    IDD_CAMERA_PHOTOGRAPHIC = 6081,
    IDD_CAMERA_DISPLAY = 6349,
    IDD_CAMERA_ENVIRONMENT = 6641,
    IDD_CAMERA_PROJECTION = 6644,
    IDD_CAMERA_DOF_MB = 6646,
    IDD_CAMERA_DISTORTION = 6651,
    IDD_CAMERA_TONE_MAPPING = 6655,
    IDD_CAMERA_POSTPROCESS = 6659,
    IDD_CAMERA_BOKEH = 6663,
    IDD_CAMERA_TILT_SHIFT = 6668,
};

/// A radio button as the label of the value that it chooses.
DialogItem choiceRow(const ParamID radioId, const int button, const ParamID valueId) {
    return row({param(radioId, button), param(valueId)});
}

// clang-format off
const DialogResource DISPLAY_DIALOG(IDD_CAMERA_DISPLAY, {
    row({param(Param::TARGETED), param(Param::SHOW_HORIZON_LINE)}),
    paramRow(Param::TARGET_DISTANCE),
    paramRow(Param::ICON_SIZE),
    paramRow(Param::SHOW_CONE),
});

const DialogResource PHOTOGRAPHIC_DIALOG(IDD_CAMERA_PHOTOGRAPHIC, {
    group(u"Exposure", {
        param(Param::EXPOSURE_SOURCE, 0),
        choiceRow(Param::EXPOSURE_SOURCE, 1, Param::SIMPLE_EXPOSURE),
        param(Param::EXPOSURE_SOURCE, 2),
    }),
    group(u"Sensor & lens", {
        choiceRow(Param::FOV_SOURCE, 0, Param::FOV),
        choiceRow(Param::FOV_SOURCE, 1, Param::FOCAL_LENGTH),
        paramRow(Param::SENSOR_WIDTH),
        paramRow(Param::ZOOM_FACTOR),
        paramRow(Param::ISO),
        paramRow(Param::F_STOP),
    }),
    group(u"Shutter", {
        choiceRow(Param::SHUTTER_PARAM, 0, Param::SHUTTER_SPEED),
        choiceRow(Param::SHUTTER_PARAM, 1, Param::SHUTTER_ANGLE),
        choiceRow(Param::SHUTTER_PARAM, 2, Param::MBLUR_DURATION),
        paramRow(Param::SHUTTER_OFFSET),
    }),
    group(u"Object visibility", {
        param(Param::OVERRIDE_VISIBILITY),
        row({custButton(IDC_VISIBILITY_LIST, u"Include/Exclude..."), smallButton(IDC_VISIBILITY_PICK, u"+")}),
    }),
});

const DialogResource DOF_MB_DIALOG(IDD_CAMERA_DOF_MB, {
    group(u"Depth of Field", {
        row({param(Param::ENABLE_DOF), param(Param::OVERRIDE_FOCUS)}),
        choiceRow(Param::FOCUS_SOURCE, 0, Param::FOCUS_DISTANCE),
        choiceRow(Param::FOCUS_SOURCE, 1, Param::FOCUS_NODE),
    }),
    group(u"Motion blur:", {
        row({param(Param::ENABLE_CAMERA_MB), param(Param::ENABLE_GEOMETRY_MB)}),
    }),
});

const DialogResource BOKEH_DIALOG(IDD_CAMERA_BOKEH, {
    group(u"Aperture shape", {
        param(Param::OVERRIDE_BOKEH),
        param(Param::BOKEH_TYPE, 0),
        param(Param::BOKEH_TYPE, 1),
        paramRow(Param::BOKEH_BLADE_COUNT),
        paramRow(Param::BOKEH_ROTATION),
        choiceRow(Param::BOKEH_TYPE, 2, Param::BOKEH_MAP),
        param(Param::BOKEH_MAP_AFFECTS_EXPOSURE),
    }),
    group(u"Advanced effects", {
        paramRow(Param::BOKEH_CENTER_BIAS),
        paramRow(Param::BOKEH_VIGNETTING),
        paramRow(Param::BOKEH_ANISOTROPY),
    }),
});

const DialogResource TILT_SHIFT_DIALOG(IDD_CAMERA_TILT_SHIFT, {
    group(u"Vertical:", {
        param(Param::AUTO_VERTICAL_TILT),
        paramRow(Param::VERTICAL_TILT),
        paramRow(Param::VERTICAL_SHIFT),
    }),
    group(u"Horizontal:", {
        paramRow(Param::HORIZONTAL_TILT),
        paramRow(Param::HORIZONTAL_SHIFT),
    }),
    param(Param::USE_LEGACY_TILT_SHIFT),
});

const DialogResource TONE_MAPPING_DIALOG(IDD_CAMERA_TONE_MAPPING, {
    group(u"Tone mapping", {
        row({param(Param::OVERRIDE_TONE_MAPPING), param(Param::ENABLE_TONE_MAPPING)}),
        paramRow(Param::HIGHLIGHT_COMPRESSION),
        paramRow(Param::COLOR_TINT),
        paramRow(Param::WHITE_BALANCE),
        paramRow(Param::CONTRAST),
        paramRow(Param::SATURATION),
        paramRow(Param::FILMIC_HIGHLIGHTS),
        paramRow(Param::FILMIC_SHADOWS),
        paramRow(Param::VIGNETTE),
    }),
    group(u"LUT", {
        row({param(Param::OVERRIDE_LUT), param(Param::ENABLE_LUT)}),
        param(Param::LUT_FILENAME),
        comboBox(IDC_LUT_LIST),
        paramRow(Param::LUT_OPACITY),
    }),
});

const DialogResource POSTPROCESS_DIALOG(IDD_CAMERA_POSTPROCESS, {
    group(u"Bloom & Glare", {
        row({param(Param::OVERRIDE_BLOOM_GLARE), param(Param::ENABLE_BLOOM_GLARE)}),
        paramRow(Param::BLOOM_INTENSITY),
        paramRow(Param::GLARE_INTENSITY),
        paramRow(Param::BLOOM_GLARE_THRESHOLD),
        paramRow(Param::BLOOM_GLARE_COLOR_INTENSITY),
        paramRow(Param::BLOOM_GLARE_COLOR_SHIFT),
        paramRow(Param::GLARE_STREAK_COUNT),
        paramRow(Param::GLARE_ROTATION),
        paramRow(Param::GLARE_STREAK_BLUR),
    }),
    group(u"Sharpening & Blurring", {
        row({param(Param::OVERRIDE_SHARPENING), param(Param::ENABLE_SHARPENING)}),
        paramRow(Param::SHARPENING_AMOUNT),
        paramRow(Param::SHARPENING_RADIUS),
        paramRow(Param::BLURRING_RADIUS),
    }),
});

const DialogResource PROJECTION_DIALOG(IDD_CAMERA_PROJECTION, {
    paramRow(Param::PROJECTION),
    paramRow(Param::CYLINDRICAL_FOV),
    paramRow(Param::ORTHO_VIEW_SIZE),
    stereoGroup(u"Virtual reality (stereo)", Param::ENABLE_VR, CAMERA_STEREO_PARAMS),
});

const DialogResource DISTORTION_DIALOG(IDD_CAMERA_DISTORTION, {
    param(Param::DISTORTION_TYPE, 0),
    paramRow(Param::DISTORTION_AMOUNT),
    choiceRow(Param::DISTORTION_TYPE, 1, Param::DISTORTION_MAP),
});

const DialogResource ENVIRONMENT_DIALOG(IDD_CAMERA_ENVIRONMENT, {
    group(u"Camera Clipping:", {
        row({param(Param::ENABLE_CLIPPING), param(Param::SHOW_CLIP_RANGE)}),
        paramRow(Param::CLIPPING_NEAR),
        paramRow(Param::CLIPPING_FAR),
    }),
    group(u"Environment Ranges:", {
        param(Param::SHOW_ENVIRO_RANGES),
        paramRow(Param::ENVIRO_NEAR),
        paramRow(Param::ENVIRO_FAR),
    }),
});
// clang-format on

/// Its controls are always enabled; they only need saying what they show.
class DisplayDlgProc final : public DlgProcBase {
    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(map, Param::SHOW_HORIZON_LINE, CameraTooltip::HORIZON_LINE);
        Utils::setParamMapTooltip(map, Param::ICON_SIZE, CameraTooltip::ICON_SIZE);
    }
};

bool isPerspective(const BlockValues& values) {
    return values.is(Param::PROJECTION, ProjectionType::PERSPECTIVE);
}

class PhotographicDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool hasLens = isPerspective(values);
        const bool isSimple = values.is(Param::EXPOSURE_SOURCE, ExposureSource::SIMPLE);
        const bool blurs = values.isOn(Param::ENABLE_CAMERA_MB) || values.isOn(Param::ENABLE_GEOMETRY_MB);
        const bool hasShutter = !isSimple || blurs;
        return {
            {{Param::FOV_SOURCE}, hasLens},
            {{arrowsOf(Param::FOV)}, hasLens && values.is(Param::FOV_SOURCE, FovSource::ANGLE)},
            {{arrowsOf(Param::FOCAL_LENGTH)}, hasLens && values.is(Param::FOV_SOURCE, FovSource::FOCAL_LENGTH)},
            {{arrowsOf(Param::SIMPLE_EXPOSURE)}, isSimple},
            {{arrowsOf(Param::ISO)}, !isSimple},
            {{Param::SHUTTER_PARAM}, hasShutter},
            {{arrowsOf(Param::SHUTTER_SPEED)}, hasShutter && values.is(Param::SHUTTER_PARAM, ShutterParam::SPEED)},
            {{arrowsOf(Param::SHUTTER_ANGLE)}, hasShutter && values.is(Param::SHUTTER_PARAM, ShutterParam::ANGLE)},
            {{arrowsOf(Param::MBLUR_DURATION)}, hasShutter && values.is(Param::SHUTTER_PARAM, ShutterParam::DURATION)},
            {{arrowsOf(Param::SHUTTER_OFFSET)}, blurs},
        };
    }

    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        listButtons.emplace(dialog, IDC_VISIBILITY_LIST, IDC_VISIBILITY_PICK, block, Param::EXCLUDE_LIST,
                            Param::EXCLUDE_LIST_INCLUDE_MODE, Utils::PickModeButton::Mode::ALWAYS_PICK);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { listButtons.reset(); }

    void onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (listButtons) {
            listButtons->onCommand(command);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        if (listButtons) {
            listButtons->setEnabled(block->GetInt(Param::OVERRIDE_VISIBILITY, t));
            listButtons->updateCaption();
        }
    }

    std::optional<Utils::IncludeExcludeButtons> listButtons;
};

class DofMbDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool overrides = isPerspective(values) && values.isOn(Param::OVERRIDE_FOCUS);
        return {
            {{Param::ENABLE_DOF, Param::OVERRIDE_FOCUS}, isPerspective(values)},
            {{Param::FOCUS_SOURCE}, overrides},
            {{arrowsOf(Param::FOCUS_DISTANCE)}, overrides && values.is(Param::FOCUS_SOURCE, FocusSource::DISTANCE)},
            {{Param::FOCUS_NODE}, overrides && values.is(Param::FOCUS_SOURCE, FocusSource::NODE)},
        };
    }

    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        Utils::getButton(dialog, IDC_FOCUS_NODE)->SetRightClickNotify(TRUE);
    }

    void onCommand(const TimeValue t, IParamBlock2* const block, const HWND dialog, const WPARAM command,
                   LPARAM) override {
        if (LOWORD(command) == IDC_FOCUS_NODE && Utils::isRightClick(command)) {
            const auto reset = [t, block] {
                const Utils::UndoStep step(u"Parameter Change");
                block->SetValue(Param::FOCUS_NODE, t, nullptr);
            };
            const Utils::PopupMenuItem menu[] = {{u"Reset node", reset}};
            Utils::doPopupMenu(menu, GetDlgItem(dialog, IDC_FOCUS_NODE));
        }
    }
};

class BokehDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool hasDof = isPerspective(values) && values.isOn(Param::ENABLE_DOF);
        const bool overrides = hasDof && values.isOn(Param::OVERRIDE_BOKEH);
        return {
            {{Param::OVERRIDE_BOKEH, arrowsOf(Param::BOKEH_CENTER_BIAS), arrowsOf(Param::BOKEH_VIGNETTING),
              arrowsOf(Param::BOKEH_ANISOTROPY)},
             hasDof},
            {{Param::BOKEH_TYPE}, overrides},
            {{arrowsOf(Param::BOKEH_BLADE_COUNT), arrowsOf(Param::BOKEH_ROTATION)},
             overrides && values.is(Param::BOKEH_TYPE, BokehShape::BLADED)},
            {{Param::BOKEH_MAP, Param::BOKEH_MAP_AFFECTS_EXPOSURE},
             overrides && values.is(Param::BOKEH_TYPE, BokehShape::IMAGE)},
        };
    }
};

class TiltShiftDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return {{{arrowsOf(Param::VERTICAL_TILT)}, !values.isOn(Param::AUTO_VERTICAL_TILT)}};
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        Utils::setParamsVisible(block, {Param::USE_LEGACY_TILT_SHIFT}, block->GetInt(Param::SHOW_LEGACY_UI, t));
    }
};

/// Its combo box offers the tables that lie beside the current one.
class TonemappingDlgProc final : public EnablingDlgProc {
    static constexpr int MAX_FOLDER_CAPTION = 25;

    static bool usesLut(const BlockValues& values) { return values.areOn({Param::OVERRIDE_LUT, Param::ENABLE_LUT}); }

    static Io::Path getLutFile(const IParamBlock2* const block, const TimeValue t) {
        return Io::Path(Utils::getParamString(block, Param::LUT_FILENAME, t));
    }

    static ComboBoxWrapper getChooser(const HWND dialog) { return *ComboBoxWrapper::fromChild(dialog, IDC_LUT_LIST); }

    std::vector<Rule> getRules(const BlockValues& values) const override {
        return {
            {{Param::ENABLE_TONE_MAPPING}, values.isOn(Param::OVERRIDE_TONE_MAPPING)},
            // The swatch alone: its caption stays as it is.
            {{arrowsOf(Param::HIGHLIGHT_COMPRESSION), Utils::dialogItem(IDC_COLOR_TINT), arrowsOf(Param::WHITE_BALANCE),
              arrowsOf(Param::CONTRAST), arrowsOf(Param::SATURATION), arrowsOf(Param::FILMIC_HIGHLIGHTS),
              arrowsOf(Param::FILMIC_SHADOWS), arrowsOf(Param::VIGNETTE)},
             values.areOn({Param::OVERRIDE_TONE_MAPPING, Param::ENABLE_TONE_MAPPING})},
            {{Param::ENABLE_LUT}, values.isOn(Param::OVERRIDE_LUT)},
            {{Param::LUT_FILENAME, arrowsOf(Param::LUT_OPACITY)}, usesLut(values)},
        };
    }

    void onInitDialog(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        fillLutList(dialog, getLutFile(block, t));
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        Utils::setDlgItemEnabled(dialog, IDC_LUT_LIST, usesLut({*block, t}));

        const Io::Path lutFile = getLutFile(block, t);
        if (lutFile != listedFor) {
            fillLutList(dialog, lutFile);
        }
        // After every update, since the parameter map writes the file's name there.
        const String folder = lutFile.parentDirectory().genericStr();
        const String caption =
            lutFile.isEmpty() ? u"Select File" : Str::ellipsize(folder, MAX_FOLDER_CAPTION, EllipsisPosition::MIDDLE);
        Utils::getButton(dialog, IDC_LUT_FILE)->SetText(caption.cStr());
    }

    void onCommand(const TimeValue t, IParamBlock2* const block, const HWND dialog, const WPARAM command,
                   LPARAM) override {
        if (LOWORD(command) == IDC_LUT_FILE) {
            fillLutList(dialog, getLutFile(block, t));
        } else if (LOWORD(command) == IDC_LUT_LIST) {
            const int chosen = getChooser(dialog).getSelectedIndex();
            if (chosen >= 0 && chosen < lutFiles.size() && lutFiles[chosen] != getLutFile(block, t)) {
                const Utils::UndoStep step(u"Parameter Change");
                block->SetValue(Param::LUT_FILENAME, t, lutFiles[chosen].genericStr().cStr());
            }
        }
    }

    void fillLutList(const HWND dialog, const Io::Path& lutFile) {
        listedFor = lutFile;
        lutFiles = lutFile.isEmpty() ? Stack<Io::Path>() : listLutFiles(lutFile.parentDirectory());
        ComboBoxWrapper chooser = getChooser(dialog);
        chooser.clearItems();
        for (const Io::Path& file : lutFiles) {
            // With the extension, so that a .cube and a .3dl table of one name can be told apart.
            const int index = chooser.addItem(file.fileName());
            if (file == lutFile) {
                chooser.setSelectedIndex(index);
            }
        }
    }

    /// In the order of the combo box.
    Stack<Io::Path> lutFiles;
    /// The camera's file when they were listed.
    Io::Path listedFor;
};

class PostprocessDlgProc final : public EffectRulesDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return getEffectRules(values, {bloomGlare<Param>(), sharpening<Param>()});
    }
};

class ProjectionDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const auto projection = values.as<ProjectionType>(Param::PROJECTION);
        const bool isStereo = allowsStereo(projection) && values.isOn(Param::ENABLE_VR);
        return {
            {{arrowsOf(Param::CYLINDRICAL_FOV)}, projection == ProjectionType::CYLINDRICAL},
            {{arrowsOf(Param::ORTHO_VIEW_SIZE)}, projection == ProjectionType::ORTHOGRAPHIC},
            {{Param::ENABLE_VR}, allowsStereo(projection)},
            {{arrowsOf(Param::VR_EYE_SEPARATION), arrowsOf(Param::VR_FRONT_OFFSET), Param::VR_CONVERGENCE_SOURCE},
             isStereo},
            {{arrowsOf(Param::VR_CONVERGENCE_DISTANCE)},
             isStereo && values.is(Param::VR_CONVERGENCE_SOURCE, VrConvergence::AT_DISTANCE)},
        };
    }
};

class DistortionDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return {
            {{arrowsOf(Param::DISTORTION_AMOUNT)}, values.is(Param::DISTORTION_TYPE, DistortionKind::AMOUNT)},
            {{Param::DISTORTION_MAP}, values.is(Param::DISTORTION_TYPE, DistortionKind::IMAGE)},
        };
    }
};

class EnvironmentDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return {{{arrowsOf(Param::CLIPPING_NEAR), arrowsOf(Param::CLIPPING_FAR), Param::SHOW_CLIP_RANGE},
                 values.isOn(Param::ENABLE_CLIPPING)}};
    }
};

} // namespace

std::vector<RolloutDesc> describeCameraRollouts() {
    using In = CameraRollout;
    static DisplayDlgProc display;
    static PhotographicDlgProc photographic;
    static DofMbDlgProc dofMb;
    static BokehDlgProc bokeh;
    static TiltShiftDlgProc tiltShift;
    static TonemappingDlgProc toneMapping;
    static PostprocessDlgProc postprocess;
    static ProjectionDlgProc projection;
    static DistortionDlgProc distortion;
    static EnvironmentDlgProc environment;
    return {
        {In::DISPLAY, IDD_CAMERA_DISPLAY, u"Viewport display", &display},
        {In::PHOTOGRAPHIC, IDD_CAMERA_PHOTOGRAPHIC, u"Photographic parameters", &photographic},
        {In::DOF_MB, IDD_CAMERA_DOF_MB, u"DOF & Motion Blur", &dofMb},
        {In::BOKEH, IDD_CAMERA_BOKEH, u"Bokeh", &bokeh, APPENDROLL_CLOSED},
        {In::TILT_SHIFT, IDD_CAMERA_TILT_SHIFT, u"Tilt & Shift", &tiltShift},
        {In::TONE_MAPPING, IDD_CAMERA_TONE_MAPPING, u"Tone Mapping", &toneMapping, APPENDROLL_CLOSED},
        {In::POSTPROCESS, IDD_CAMERA_POSTPROCESS, u"Postprocessing", &postprocess, APPENDROLL_CLOSED},
        {In::PROJECTION, IDD_CAMERA_PROJECTION, u"Projection & VR", &projection, APPENDROLL_CLOSED},
        {In::DISTORTION, IDD_CAMERA_DISTORTION, u"Distortion", &distortion, APPENDROLL_CLOSED},
        {In::ENVIRONMENT, IDD_CAMERA_ENVIRONMENT, u"Environment & Clipping", &environment, APPENDROLL_CLOSED},
    };
}

} // namespace Tamrix
