#include "tamrixmaxutils/scatter/rollouts.h"

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/nodelistbox.h"
#include "tamrixmaxshared/ui/tabspinner.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tamrixmaxutils/scatter/scatter.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixlibwx/messagedialog.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/maxscript.h>
#include <host/parammap.h>
#include <host/publishing.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>

#include <optional>

namespace Tamrix {

namespace {

using Param = ScatterParam;
using R = ScatterRollout;

constexpr int IDD_OBJECTS = 5599;
constexpr int IDD_SCATTERING = 5598;
constexpr int IDD_TRANSFORMATIONS = 5600;
constexpr int IDD_VIEWPORT_DISPLAY = 5601;
constexpr int IDD_SURFACE = 6345;
constexpr int IDD_SPLINE = 6347;
constexpr int IDD_BOUNDING_BOX = 6343;

struct Control {
    enum : int {
        DISTRIBUTION_PICK = 5165,
        DISTRIBUTION_REMOVE = 5168,
        DISTRIBUTION_LIST = 5166,
        FACTOR_LABEL = 16417,
        FACTOR_EDIT = 5169,
        FACTOR_SPIN = 5170,
        SCATTERED_PICK = 5393,
        SCATTERED_REMOVE = 5395,
        SCATTERED_LIST = 5394,
        FREQUENCY_LABEL = 16418,
        FREQUENCY_EDIT = 5396,
        FREQUENCY_SPIN = 5397,
        CONVERT = 5825,
        LISTER = 6336,
        UPDATE_NOW = 6335,
        SURFACE_COUNT_LABEL = 16414,
        DENSITY_MAP_LABEL = 6437,
        PATTERN_LABEL = 6438,
        UV_CHANNEL_LABEL = 6439,
        U_LABEL = 6440,
        V_LABEL = 6441,
        SPACING_LABEL = 6443,
        JITTER_LABEL = 6444,
        OFFSET_LABEL = 6447,
    };
};

/// From this many instances on, a conversion to scene nodes asks first.
constexpr int CONFIRMED_CONVERSION_COUNT = 250;
constexpr const MCHAR* LISTER_SCRIPT = u"TamrixRenderer.TamrixFp.showListerDialog(2)";

String localized(const String& text) {
    return TranslationTable::getInstance().getLocalized(text);
}

ScatterObject* scatterOf(IParamBlock2* const block) {
    return block ? dynamic_cast<ScatterObject*>(block->GetOwner()) : nullptr;
}

bool isOn(IParamBlock2* const block, const ParamID id, const TimeValue t) {
    return block->GetInt(id, t) != 0;
}

using namespace Dlg;
// clang-format off
const DialogResource OBJECTS_DIALOG(IDD_OBJECTS, {
    label(u"Distribute-on objects:"),
    param(Param::DISTRIBUTION_OBJECTS),
    row({custButton(Control::DISTRIBUTION_PICK, u"+"), custButton(Control::DISTRIBUTION_REMOVE, u"-"),
         custButton(Control::DISTRIBUTION_LIST, u"[...]")}),
    row({label(Control::FACTOR_LABEL, u"Factor:").styled(SS_NOTIFY),
         spinner(Control::FACTOR_EDIT, Control::FACTOR_SPIN)}),
    label(u"Instanced objects:"),
    param(Param::SCATTERED_OBJECTS),
    row({custButton(Control::SCATTERED_PICK, u"+"), custButton(Control::SCATTERED_REMOVE, u"-"),
         custButton(Control::SCATTERED_LIST, u"[...]")}),
    row({label(Control::FREQUENCY_LABEL, u"Frequency:").styled(SS_NOTIFY),
         spinner(Control::FREQUENCY_EDIT, Control::FREQUENCY_SPIN)}),
});

const DialogResource SCATTERING_DIALOG(IDD_SCATTERING, {
    row({param(Param::ENABLE), param(Param::LEGACY)}),
    param(Param::SCATTER_TYPE),
    paramRow(Param::COUNT),
    paramRow(Param::SEED),
    group(u"Temporal consistency", {
        param(Param::TEMPORAL_CONSISTENCY),
        paramRow(Param::REST_POSE_FRAME),
    }),
    group(u"Avoid collisions", {
        param(Param::COLLISION_DETECT),
        paramRow(Param::COLLISION_STRICTNESS),
    }),
    custButton(Control::CONVERT, u"Convert to max geometry"),
    custButton(Control::LISTER, u"Scatter Lister"),
});

DialogItem xyzRow(const MCHAR* const axis, const int component, const ParamID from, const ParamID to) {
    return row({label(axis), param(from, component), param(to, component)});
}

DialogItem fromToHeader() {
    return row({label(u""), label(u"From:"), label(u"To:")});
}

const DialogResource TRANSFORMATIONS_DIALOG(IDD_TRANSFORMATIONS, {
    group(u"Translation", {
        fromToHeader(),
        xyzRow(u"X:", 0, Param::TRANSLATE_MIN, Param::TRANSLATE_MAX),
        xyzRow(u"Y:", 1, Param::TRANSLATE_MIN, Param::TRANSLATE_MAX),
        xyzRow(u"Z:", 2, Param::TRANSLATE_MIN, Param::TRANSLATE_MAX),
        paramRow(Param::TRANSLATE_STEP_UNITS),
        row({param(Param::TRANSLATION_STEPS_X_ENABLED), param(Param::TRANSLATION_STEPS_Y_ENABLED),
             param(Param::TRANSLATION_STEPS_Z_ENABLED)}),
    }),
    group(u"Rotation [degrees]", {
        fromToHeader(),
        xyzRow(u"X:", 0, Param::ROTATE_MIN, Param::ROTATE_MAX),
        xyzRow(u"Y:", 1, Param::ROTATE_MIN, Param::ROTATE_MAX),
        xyzRow(u"Z:", 2, Param::ROTATE_MIN, Param::ROTATE_MAX),
        paramRow(Param::ALIGN_NORMAL_Z),
        paramRow(Param::ROTATION_STEP_DEGREES),
        row({param(Param::ROTATION_STEPS_X_ENABLED), param(Param::ROTATION_STEPS_Y_ENABLED),
             param(Param::ROTATION_STEPS_Z_ENABLED)}),
    }),
    group(u"Scale", {
        row({label(u""), label(u"From:"), label(u"To:"), label(u"Map:")}),
        row({label(u"X:"), param(Param::SCALE_MIN, 0), param(Param::SCALE_MAX, 0), param(Param::SCALE_MAP_X)}),
        row({label(u"Y:"), param(Param::SCALE_MIN, 1), param(Param::SCALE_MAX, 1), param(Param::SCALE_MAP_Y)}),
        row({label(u"Z:"), param(Param::SCALE_MIN, 2), param(Param::SCALE_MAX, 2), param(Param::SCALE_MAP_Z)}),
        param(Param::UNIFORM_SCALING),
        paramRow(Param::SCALE_STEP_PERCENT),
        row({param(Param::SCALE_STEPS_X_ENABLED), param(Param::SCALE_STEPS_Y_ENABLED),
             param(Param::SCALE_STEPS_Z_ENABLED)}),
    }),
});

const DialogResource VIEWPORT_DISPLAY_DIALOG(IDD_VIEWPORT_DISPLAY, {
    paramRow(Param::PREVIZ_TYPE),
    paramRow(Param::DISPLAY_COUNT),
    paramRow(Param::ICON_SIZE),
    paramRow(Param::POINT_CLOUD_FRACTION),
    param(Param::USE_ORIGINAL_WIRE_COLORS),
    param(Param::AUTOMATIC_UPDATES),
    custButton(Control::UPDATE_NOW, u"Update now"),
});

const DialogResource SURFACE_DIALOG(IDD_SURFACE, {
    group(u"Random distribution", {
        param(Param::SURFACE_TYPE, 0),
        row({label(Control::SURFACE_COUNT_LABEL, u"Count:"), param(Param::SURFACE_COUNT)}),
        row({param(Param::INSTANCES_USE_DENSITY), param(Param::INSTANCES_DENSITY_SQUARE_SIZE)}),
        row({label(Control::DENSITY_MAP_LABEL, u"Map:"), param(Param::DISTRIBUTION_OBJECT_DENSITY_MAP)}),
    }),
    group(u"UV map", {
        param(Param::SURFACE_TYPE, 1),
        row({label(Control::PATTERN_LABEL, u"Pattern:"), param(Param::GRID_TYPE)}),
        row({label(Control::UV_CHANNEL_LABEL, u"UV channel:"), param(Param::UV_CHANNEL)}),
        param(Param::UV_PLANAR_MAP),
        row({param(Param::UV_LOCK), label(Control::U_LABEL, u"U:"), label(Control::V_LABEL, u"V:")}),
        row({label(Control::SPACING_LABEL, u"Spacing [%]:"), param(Param::UV_SCALE_U), param(Param::UV_SCALE_V)}),
        row({label(Control::JITTER_LABEL, u"Jitter [%]:"), param(Param::UVJITTER_X), param(Param::UVJITTER_Y)}),
        row({label(Control::OFFSET_LABEL, u"Offset [%]:"), param(Param::UV_OFFSET_U), param(Param::UV_OFFSET_V)}),
    }),
});

const DialogResource SPLINE_DIALOG(IDD_SPLINE, {
    paramRow(Param::SPLINE_SPACING),
    paramRow(Param::SPLINE_JITTER),
    paramRow(Param::SPLINE_OFFSET),
});

const DialogResource BOUNDING_BOX_DIALOG(IDD_BOUNDING_BOX, {
    paramRow(Param::VOLUME_COUNT),
    row({param(Param::INSTANCES_USE_DENSITY_VOLUME), param(Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE)}),
});
// clang-format on

/// The part that all seven rollouts share: they know their map, keep their title in the user's language, and apply
/// their enabling rules at every paint.
class ScatterDialogBase : public DlgProcBase {
public:
    explicit ScatterDialogBase(const int dialogId) : dialogId(dialogId) {}

    virtual MapID getMapId() const = 0;

    /// Shows or hides this rollout in the rollup window of `map`. Nothing when the window has no such panel.
    void showRollout(IParamMap2* const map) const { setPanelShown(map, true); }
    void hideRollout(IParamMap2* const map) const { setPanelShown(map, false); }

    void setRolloutTitle(IParamBlock2* const block, const String& title) const {
        IParamMap2* const map = block ? block->GetMap(getMapId()) : nullptr;
        IRollupWindow* const rollup = map ? map->GetIRollup() : nullptr;
        if (const Optional<int> panel = findPanel(rollup)) {
            rollup->SetPanelTitle(*panel, title.cStr());
        }
    }

    String getRolloutTitle() const { return localized(*title); }

protected:
    virtual void onInitRollout(TimeValue, IParamBlock2*, HWND) {}
    virtual void updateControls(TimeValue, IParamBlock2*, HWND) {}

    void onInitDialog(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const RolloutDesc& rollout = block->GetDesc()->Header().rollouts.at(std::size_t(getMapId()));
        title = String(rollout.title.data());
        onInitRollout(t, block, dialog);
    }

    void onPaint(const TimeValue, IParamBlock2* const block, const HWND dialog) override {
        setRolloutTitle(block, getRolloutTitle());
        updateControls(GetCOREInterface()->GetTime(), block, dialog);
    }

private:
    Optional<int> findPanel(IRollupWindow* const rollup) const {
        if (!rollup) {
            return {};
        }
        for (int i = 0; i < rollup->GetNumPanels(); ++i) {
            if (rollup->GetPanelResourceID(i) == dialogId) {
                return i;
            }
        }
        return {};
    }

    void setPanelShown(IParamMap2* const map, const bool shown) const {
        IRollupWindow* const rollup = map ? map->GetIRollup() : nullptr;
        if (const Optional<int> panel = findPanel(rollup)) {
            shown ? rollup->Show(*panel) : rollup->Hide(*panel);
        }
    }

    int dialogId;
    Optional<String> title;
};

class ObjectsDlgProc final : public ScatterDialogBase {
public:
    ObjectsDlgProc() : ScatterDialogBase(IDD_OBJECTS) {}
    MapID getMapId() const override { return R::OBJECTS; }

    void updateTabSpinners(const TimeValue t) {
        ScatterObject* const scatter = scatterOf(block);
        if (!controls || !scatter) {
            return;
        }
        controls->factor.showSelected(t, scatter->usesDistributionDensity(t));
        controls->frequency.showSelected(t, scatter->usesObjectFrequency());
    }

private:
    struct ObjectsRolloutControls {
        ObjectsRolloutControls(const HWND dialog, IParamBlock2* const block)
            : tooltips(dialog, WinApi::getMyModuleHandle()) {
            static constexpr ParamID DENSITIES[] = {Param::DISTRIBUTION_OBJECTS_DENSITY};
            static constexpr ParamID FREQUENCIES[] = {Param::SCATTERED_OBJECTS_FREQUENCY};
            distribution.init(dialog, 5171, Control::DISTRIBUTION_PICK, Control::DISTRIBUTION_REMOVE,
                              Control::DISTRIBUTION_LIST, block, Param::DISTRIBUTION_OBJECTS, DENSITIES);
            factor.init(dialog, Control::FACTOR_EDIT, Control::FACTOR_SPIN);
            factor.link(distribution, Param::DISTRIBUTION_OBJECTS_DENSITY);
            scattered.init(dialog, 5398, Control::SCATTERED_PICK, Control::SCATTERED_REMOVE, Control::SCATTERED_LIST,
                           block, Param::SCATTERED_OBJECTS, FREQUENCIES);
            frequency.init(dialog, Control::FREQUENCY_EDIT, Control::FREQUENCY_SPIN);
            frequency.link(scattered, Param::SCATTERED_OBJECTS_FREQUENCY);
            addTooltip(dialog, Control::FACTOR_LABEL, Control::FACTOR_EDIT,
                       u"Available only in Random Surface scattering or Bounding Box scattering. In either case, if "
                       u"the scattering is defined just by the 'Count' option, it works as a relative weight factor "
                       u"determining how many instances get scattered for the currently selected distribute-on "
                       u"object.\n\nAlternatively, in case of scattering instances to reach some density defined by "
                       u"'Count' and 'Per square/cube' options, it works as a density factor (multiplier) affecting "
                       u"the final density there.");
            addTooltip(dialog, Control::FREQUENCY_LABEL, Control::FREQUENCY_EDIT,
                       u"Available only if there is more than one instanced object. Sets the frequency of the "
                       u"currently selected instanced object relative to others.");
        }

        void addTooltip(const HWND dialog, const int labelId, const int editId, const String& text) {
            tooltips.addTooltip(labelId, localized(text));
            if (const Utils::ControlPtr<ICustEdit> edit = Utils::getEdit(dialog, editId)) {
                Utils::setLocalizedTooltip(*edit, text);
            }
        }

        Utils::TooltipManager tooltips;
        Utils::NodeListBox distribution;
        Utils::TabSpinner factor;
        Utils::NodeListBox scattered;
        Utils::TabSpinner frequency;
    };

    void onInitRollout(const TimeValue t, IParamBlock2* const shown, const HWND dialog) override {
        block = shown;
        controls.reset();
        controls.emplace(dialog, shown);
        updateTabSpinners(t);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override {
        controls.reset();
        block = nullptr;
    }

    void onPaint(const TimeValue t, IParamBlock2* const shown, const HWND dialog) override {
        ScatterDialogBase::onPaint(t, shown, dialog);
        updateTabSpinners(GetCOREInterface()->GetTime());
    }

    void onCommand(const TimeValue t, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (!controls) {
            return;
        }
        if (HIWORD(command) == LBN_SELCHANGE) {
            updateTabSpinners(t);
            return;
        }
        if (!controls->distribution.onCommand(command)) {
            controls->scattered.onCommand(command);
        }
    }

    void onSpinnerChange(const TimeValue t, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (!controls) {
            return;
        }
        switch (LOWORD(command)) {
        case Control::FACTOR_SPIN:
            controls->factor.storeSelected(t);
            break;
        case Control::FREQUENCY_SPIN:
            controls->frequency.storeSelected(t);
            break;
        default:
            TAMRIX_STOP();
        }
    }

    IParamBlock2* block = nullptr;
    std::optional<ObjectsRolloutControls> controls;
};

ObjectsDlgProc objectsProc;

class DistributionDlgProc final : public ScatterDialogBase {
public:
    DistributionDlgProc() : ScatterDialogBase(IDD_SCATTERING) {}
    MapID getMapId() const override { return R::SCATTERING; }

    /// Converts the instances into scene nodes, asking first when they are many.
    static void confirmAndConvert(const TimeValue t, IParamBlock2* const block, const HWND parent) {
        ScatterObject* const scatter = scatterOf(block);
        if (!scatter) {
            return;
        }
        // A static scatter does not regenerate when the time changes; its result is taken up to the time first.
        if (!scatter->generatedInterval.InInterval(t) && isOn(block, Param::AUTOMATIC_UPDATES, t)) {
            scatter->regenerate(Interval(t, t), t, false);
        }
        const int count = scatter->getInstanceCount();
        Interface* const ip = GetCOREInterface();
        if (count >= CONFIRMED_CONVERSION_COUNT) {
            if (ip->GetQuietMode()) {
                return;
            }
            const String text = localized(u"Really convert this scatter to 3ds Max objects? It will create up to ") +
                                Utils::toString(count) +
                                localized(u" new scene objects. Converting large number of scatter instances to "
                                          u"geometry can slow down or freeze 3ds Max.");
            if (!Wx::showOkCancelDialog(parent, localized(u"Tamrix warning"), text, Wx::MessageDialogIcon::Warning)) {
                return;
            }
        }
        if (scatter->convertInstancesToGeometry(t) != 0 && !ip->GetQuietMode()) {
            Wx::showMessageDialog(parent, localized(u"Tamrix error"),
                                  localized(u"The scattered instances are not up to date for the current frame. Press "
                                            u"'Update now' in the Viewport Display rollout and convert again."),
                                  Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
        }
    }

private:
    struct Buttons {
        explicit Buttons(const HWND dialog)
            : convert(Utils::getButton(dialog, Control::CONVERT)), lister(Utils::getButton(dialog, Control::LISTER)) {}
        Utils::ControlPtr<ICustButton> convert, lister;
    };

    void onInitRollout(TimeValue, IParamBlock2*, const HWND dialog) override {
        buttons.reset();
        buttons.emplace(dialog);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { buttons.reset(); }

    void onCommand(const TimeValue t, IParamBlock2* const block, const HWND dialog, const WPARAM command,
                   LPARAM) override {
        switch (LOWORD(command)) {
        case Control::CONVERT:
            confirmAndConvert(t, block, dialog);
            break;
        case Control::LISTER: {
            FPValue result;
            const BOOL ran = ExecuteMAXScriptScript(LISTER_SCRIPT, FALSE, &result, TRUE);
            if (!(ran && result.type == TYPE_INT && result.i == 0) && !GetCOREInterface()->GetQuietMode()) {
                Wx::showMessageDialog(dialog, localized(u"Tamrix error"), localized(u"Unable to run Tamrix Lister."),
                                      Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
            }
            break;
        }
        default:
            break;
        }
    }

    void updateControls(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const auto spinnerOf = [&](const ParamID id) { return IParamMap2Ids(block, id); };
        Utils::setDlgItemEnabled(dialog, spinnerOf(Param::REST_POSE_FRAME),
                                 isOn(block, Param::TEMPORAL_CONSISTENCY, t));
        Utils::setDlgItemEnabled(dialog, spinnerOf(Param::COLLISION_STRICTNESS),
                                 isOn(block, Param::COLLISION_DETECT, t));
        bool anyLegacy = false;
        for (const ParamID id :
             {Param::CORRELATED_JITTER, Param::LEGACY_SPLINE_POINTS, Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY,
              Param::LEGACY_INSTANCE_TYPE_TRANSFORM, Param::LEGACY_MATERIAL_ID_BEHAVIOR}) {
            anyLegacy = anyLegacy || isOn(block, id, t);
        }
        setControlVisible(dialog, 5818, anyLegacy);
    }

    void setTooltips(IParamMap2*) override {
        if (!buttons) {
            return;
        }
        Utils::setLocalizedTooltip(*buttons->convert, u"Replicates this scatter with 3ds Max instances. This is usable "
                                                      u"only for small number of objects.");
        Utils::setLocalizedTooltip(*buttons->lister, u"Opens the Tamrix Scatter Lister script for "
                                                     u"inspecting/controlling all scatter objects in the scene.");
    }

    /// The spinner's control of a parameter in this rollout.
    static int IParamMap2Ids(IParamBlock2* const block, const ParamID id) {
        IParamMap2* const map = block->GetMap(R::SCATTERING);
        return map ? map->GetControlID(id) : 0;
    }

    std::optional<Buttons> buttons;
};

DistributionDlgProc distributionProc;

/// The spinner of a parameter, or of one component of it, in the rollout of `map`.
int spinnerId(IParamBlock2* const block, const MapID rollout, const ParamID id, const int component = 0) {
    IParamMap2* const map = block->GetMap(rollout);
    return map ? map->GetControlID(id, component) : 0;
}

class TransformationsDlgProc final : public ScatterDialogBase {
public:
    TransformationsDlgProc() : ScatterDialogBase(IDD_TRANSFORMATIONS) {}
    MapID getMapId() const override { return R::TRANSFORMATIONS; }

private:
    void updateControls(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const bool independent = !isOn(block, Param::UNIFORM_SCALING, t);
        for (const ParamID id : {Param::SCALE_MIN, Param::SCALE_MAX}) {
            for (const int component : {1, 2}) {
                Utils::setDlgItemEnabled(dialog, spinnerId(block, R::TRANSFORMATIONS, id, component), independent);
            }
        }
        if (IParamMap2* const map = block->GetMap(R::TRANSFORMATIONS)) {
            map->Enable(Param::SCALE_MAP_Y, independent);
            map->Enable(Param::SCALE_MAP_Z, independent);
        }
        Utils::setDlgItemEnabled(dialog, 5932, independent);
        Utils::setDlgItemEnabled(dialog, 5934, independent);
    }
};

TransformationsDlgProc transformationsProc;

class VizDlgProc final : public ScatterDialogBase {
public:
    VizDlgProc() : ScatterDialogBase(IDD_VIEWPORT_DISPLAY) {}
    MapID getMapId() const override { return R::VIEWPORT_DISPLAY; }

private:
    void onInitRollout(TimeValue, IParamBlock2*, const HWND dialog) override {
        updateNow = Utils::getButton(dialog, Control::UPDATE_NOW);
    }

    void onCommand(TimeValue, IParamBlock2* const block, HWND, const WPARAM command, LPARAM) override {
        ScatterObject* const scatter = scatterOf(block);
        if (LOWORD(command) != Control::UPDATE_NOW || !scatter) {
            return;
        }
        const TimeValue t = GetCOREInterface()->GetTime();
        scatter->update(Interval(t, t), t);
        scatter->NotifyDependents(FOREVER, PART_DISPLAY, REFMSG_CHANGE);
    }

    void updateControls(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const int previz = block->GetInt(Param::PREVIZ_TYPE, t);
        Utils::setDlgItemEnabled(dialog, 16415,
                                 previz == ScatterPreviz::DOT || previz == ScatterPreviz::WIRE_BOX ||
                                     previz == ScatterPreviz::POINT_CLOUD);
        Utils::setDlgItemEnabled(dialog, spinnerId(block, R::VIEWPORT_DISPLAY, Param::POINT_CLOUD_FRACTION),
                                 previz == ScatterPreviz::POINT_CLOUD);
    }

    void setTooltips(IParamMap2*) override {
        if (updateNow) {
            Utils::setLocalizedTooltip(*updateNow, u"Forces recomputation of the scattering.");
        }
    }

    Utils::ControlPtr<ICustButton> updateNow;
};

VizDlgProc vizProc;

/// A mode rollout is shown by the accessor, and hides itself when the type is another one.
class ModeDlgProc : public ScatterDialogBase {
public:
    using ScatterDialogBase::ScatterDialogBase;

protected:
    virtual int ownType() const = 0;

    void updateControls(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        if (block->GetInt(Param::SCATTER_TYPE, t) != ownType()) {
            hideRollout(block->GetMap(getMapId()));
        }
        updateModeControls(t, block, dialog);
    }

    virtual void updateModeControls(TimeValue, IParamBlock2*, HWND) {}
};

class RandomDistributionDlgProc final : public ModeDlgProc {
public:
    RandomDistributionDlgProc() : ModeDlgProc(IDD_SURFACE) {}
    MapID getMapId() const override { return R::SURFACE; }

private:
    int ownType() const override { return ScatterType::SURFACE; }

    void updateModeControls(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const int method = block->GetInt(Param::SURFACE_TYPE, t);
        const bool random = method == Scatter::SurfaceDistribution::RANDOM;
        const bool uv = method == Scatter::SurfaceDistribution::UV_GRID;
        const auto spin = [&](const ParamID id) { return spinnerId(block, R::SURFACE, id); };
        for (const int id :
             {spin(Param::SURFACE_COUNT), int(Control::SURFACE_COUNT_LABEL), 16262, int(Control::DENSITY_MAP_LABEL)}) {
            Utils::setDlgItemEnabled(dialog, id, random);
        }
        if (IParamMap2* const map = block->GetMap(R::SURFACE)) {
            map->Enable(Param::DISTRIBUTION_OBJECT_DENSITY_MAP, random);
        }
        Utils::setDlgItemEnabled(dialog, spin(Param::INSTANCES_DENSITY_SQUARE_SIZE),
                                 random && isOn(block, Param::INSTANCES_USE_DENSITY, t));
        for (const int id : {6408, int(Control::PATTERN_LABEL), int(Control::UV_CHANNEL_LABEL), int(Control::U_LABEL),
                             int(Control::V_LABEL), int(Control::SPACING_LABEL), int(Control::JITTER_LABEL),
                             int(Control::OFFSET_LABEL), 6402, 6263, spin(Param::UV_SCALE_U), spin(Param::UVJITTER_X),
                             spin(Param::UV_OFFSET_U)}) {
            Utils::setDlgItemEnabled(dialog, id, uv);
        }
        const bool vFree = uv && !isOn(block, Param::UV_LOCK, t);
        for (const ParamID id : {Param::UV_SCALE_V, Param::UVJITTER_Y, Param::UV_OFFSET_V}) {
            Utils::setDlgItemEnabled(dialog, spin(id), vFree);
        }
        Utils::setDlgItemEnabled(dialog, spin(Param::UV_CHANNEL), uv && !isOn(block, Param::UV_PLANAR_MAP, t));
    }
};

RandomDistributionDlgProc randomDistributionProc;

class SplineDistributionDlgProc final : public ModeDlgProc {
public:
    SplineDistributionDlgProc() : ModeDlgProc(IDD_SPLINE) {}
    MapID getMapId() const override { return R::SPLINE; }

private:
    int ownType() const override { return ScatterType::SPLINE; }
};

SplineDistributionDlgProc splineDistributionProc;

class VolumeDistributionDlgProc final : public ModeDlgProc {
public:
    VolumeDistributionDlgProc() : ModeDlgProc(IDD_BOUNDING_BOX) {}
    MapID getMapId() const override { return R::BOUNDING_BOX; }

private:
    int ownType() const override { return ScatterType::VOLUME; }

    void updateModeControls(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        Utils::setDlgItemEnabled(dialog, spinnerId(block, R::BOUNDING_BOX, Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE),
                                 isOn(block, Param::INSTANCES_USE_DENSITY_VOLUME, t));
    }
};

VolumeDistributionDlgProc volumeDistributionProc;

} // namespace

std::vector<RolloutDesc> describeScatterRollouts() {
    return {
        {R::OBJECTS, IDD_OBJECTS, u"Objects", &objectsProc},
        {R::SCATTERING, IDD_SCATTERING, u"Scattering", &distributionProc},
        {R::TRANSFORMATIONS, IDD_TRANSFORMATIONS, u"Transformations", &transformationsProc},
        {R::VIEWPORT_DISPLAY, IDD_VIEWPORT_DISPLAY, u"Viewport Display", &vizProc},
        {R::SURFACE, IDD_SURFACE, u"Surface Scattering", &randomDistributionProc},
        {R::SPLINE, IDD_SPLINE, u"Spline Scattering", &splineDistributionProc},
        {R::BOUNDING_BOX, IDD_BOUNDING_BOX, u"Bounding Box Scattering", &volumeDistributionProc},
    };
}

void showScatterModeRollout(IParamMap2* const map, const int scatterType) {
    ScatterDialogBase* const modes[] = {&randomDistributionProc, &volumeDistributionProc, &splineDistributionProc};
    const int shown = [&] {
        switch (scatterType) {
        case ScatterType::SURFACE:
            return 0;
        case ScatterType::VOLUME:
            return 1;
        case ScatterType::SPLINE:
            return 2;
        default:
            TAMRIX_STOP();
        }
    }();
    for (int i = 0; i < 3; ++i) {
        i == shown ? modes[i]->showRollout(map) : modes[i]->hideRollout(map);
    }
}

void updateScatterTabSpinners(const TimeValue t) {
    objectsProc.updateTabSpinners(t);
}

} // namespace Tamrix
