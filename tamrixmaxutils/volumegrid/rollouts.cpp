#include "tamrixmaxutils/volumegrid/rollouts.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/volumegrid/mappings.h"
#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/common/object.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlib/utility/translationtable.h"

#include <engine/gridmappingdialog.h>

#include <host/interface.h>
#include <host/mainwindow.h>
#include <host/parammap.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/window.h>

#include <algorithm>
#include <optional>

namespace Tamrix {

namespace {

using Param = VolumeGridParam;
using Control = VolumeGridControl;
using ChannelShading = VolumeGridDataAccessor::ChannelShading;

constexpr int IDD_MAIN = 16360, IDD_ANIMATION = 16361, IDD_SHADING = 16362, IDD_RENDERING = 16363,
              IDD_STATISTICS = 16364;
/// The statistics field shows this many lines before it scrolls.
constexpr int STATISTICS_LINES = 18;
constexpr const char16_t* HELP_PAGE = u"https://www.tamrix-renderer.com/docs/volume-grid";
constexpr float SMALLEST_MAXIMUM = 1e-6f;

const char16_t* const CHANNEL_MAPPING_TOOLTIP =
    u"Opens the \"Channel color mapping\" dialog, where you can choose how values from the selected channel are mapped "
    u"to colors.";
const char16_t* const MAPPING_SWITCH_TOOLTIP =
    u"Switches on/off mapping of channel values to colors.\nIf mapping is switched off, float channel values are "
    u"treated as luminance values, while color channel values are not changed.\nNote that when channel values are "
    u"colors and mapping is enabled, only the luminance of channel colors is taken into account.";

using namespace Dlg;
// clang-format off
const DialogResource MAIN_DIALOG(IDD_MAIN, {
    custButton(Control::LOAD, u"Load from file..."),
    custButton(Control::RELOAD, u"Reload from disk"),
    custButton(Control::HELP, u"Online help"),
});

const DialogResource ANIMATION_DIALOG(IDD_ANIMATION, {
    paramRow(Param::ANIMATION_MODE),
    paramRow(Param::ANIMATION_OFFSET),
    paramRow(Param::ANIMATION_START),
    paramRow(Param::ANIMATION_LENGTH),
    paramRow(Param::ANIMATION_SPEED_MULTIPLIER),
    param(Param::ANIMATION_LOAD_NEAREST),
});

const DialogResource SHADING_DIALOG(IDD_SHADING, {
    group(u"Emission", {
        row({label(u"Channel:"), comboBox(Control::EMISSION_CHANNEL).fills(), param(Param::EMISSION_ON)}),
        row({label(u"Tint:"), param(Param::EMISSION_TINT), param(Param::EMISSION_TEXMAP),
             param(Param::EMISSION_TEXMAP_ON)}),
        paramRow(Param::EMISSION_MODE),
        paramRow(Param::EMISSION_SCALE),
        paramRow(Param::TEMPERATURE_SCALE),
        custButton(Control::EMISSION_MAPPING, u"Channel color mapping..."),
    }),
    group(u"Absorption", {
        row({label(u"Channel:"), comboBox(Control::ABSORPTION_CHANNEL).fills(), param(Param::ABSORPTION_ON)}),
        row({label(u"Tint:"), param(Param::ABSORPTION_TINT), param(Param::ABSORPTION_TEXMAP),
             param(Param::ABSORPTION_TEXMAP_ON)}),
        paramRow(Param::ABSORPTION_SCALE),
        row({custButton(Control::ABSORPTION_MAPPING, u"Channel color mapping...").fills(),
             param(Param::ABSORPTION_CHANNEL_MAPPING_ON)}),
    }),
    group(u"Scattering", {
        row({label(u"Channel:"), comboBox(Control::SCATTERING_CHANNEL).fills(), param(Param::SCATTERING_ON)}),
        row({label(u"Tint:"), param(Param::SCATTERING_TINT), param(Param::SCATTERING_TEXMAP),
             param(Param::SCATTERING_TEXMAP_ON)}),
        paramRow(Param::SCATTERING_SCALE),
        paramRow(Param::SCATTERING_DIRECTIONALITY),
        paramRow(Param::SCATTERING_SINGLE_BOUNCE),
        row({custButton(Control::SCATTERING_MAPPING, u"Channel color mapping...").fills(),
             param(Param::SCATTERING_CHANNEL_MAPPING_ON)}),
    }),
});

const DialogResource RENDERING_DIALOG(IDD_RENDERING, {
    paramRow(Param::INTERPOLATION),
    paramRow(Param::STEP_SIZE),
    param(Param::FLIP_FRAME),
    group(u"Motion blur && Frame interp.", {
        paramRow(Param::MOTION_BLUR_MODE),
        row({label(u"Velocity:"), comboBox(Control::VELOCITY_CHANNEL).fills()}),
        paramRow(Param::MOTION_BLUR_MULTIPLIER),
    }),
    group(u"Viewport display", {
        paramRow(Param::PREVIEW_TYPE),
        paramRow(Param::PREVIEW_QUALITY),
    }),
});

const DialogResource STATISTICS_DIALOG(IDD_STATISTICS, {
    textArea(Control::STATISTICS, STATISTICS_LINES).styled(ES_READONLY | WS_VSCROLL),
});
// clang-format on

VolumeGrid* gridOf(IParamBlock2* const block) {
    return block ? dynamic_cast<VolumeGrid*>(block->GetOwner()) : nullptr;
}

/// The selected entry's index into the list, or -1 for an empty list.
void storeSelection(const WinApi::ComboBoxWrapper& combo, IParamBlock2& block, const ParamID id) {
    block.SetValue(id, now(), combo.storeSelection());
}

void selectClamped(const HWND dialog, const int controlId, const int value) {
    if (Optional<WinApi::ComboBoxWrapper> combo = WinApi::ComboBoxWrapper::fromChild(dialog, controlId)) {
        if (const int count = combo->getItemCount(); count > 0) {
            combo->setSelectedIndex(std::clamp(value, 0, count - 1));
        }
    }
}

// The main rollout.

class VolumeGridMainDlgProc final : public DlgProcBase {
    struct Buttons {
        explicit Buttons(const HWND dialog)
            : load(Utils::getButton(dialog, Control::LOAD)),
              reload(Utils::getButton(dialog, Control::RELOAD)),
              help(Utils::getButton(dialog, Control::HELP)) {}

        Utils::ControlPtr<ICustButton> load, reload, help;
    };

    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override { buttons.emplace(dialog); }
    void onDestroy(TimeValue, IParamBlock2*, HWND) override { buttons.reset(); }

    void onCommand(TimeValue, IParamBlock2* const block, const HWND dialog, const WPARAM command, LPARAM) override {
        VolumeGrid* const grid = gridOf(block);
        if (!grid) {
            return;
        }
        switch (LOWORD(command)) {
        case Control::LOAD:
            if (!grid->isBusy()) {
                const Stack<Io::Path> chosen = Utils::multiFilenameOpenDlg(
                    dialog, u"Select a single file to auto-load sequence OR manually select multiple files",
                    u"OpenVdb file|*.vdb", Io::Path());
                if (!chosen.isEmpty()) {
                    grid->loadFiles(chosen, now());
                }
            }
            break;
        case Control::RELOAD:
            if (!grid->isBusy()) {
                grid->reloadFiles(now());
            }
            break;
        case Control::HELP:
            Utils::openInBrowser(HELP_PAGE);
            break;
        default:
            break;
        }
    }

    void setTooltips(IParamMap2*) override {
        if (!buttons) {
            return;
        }
        Utils::setLocalizedTooltip(
            *buttons->load, u"Loads sequence of OpenVdb files from disk.\nIf one file is selected by the user, the "
                            u"sequence of files will be auto-detected.\nIf more files are selected by the user, only "
                            u"those files are loaded and they are placed into sequence by their alphabetical order.");
        Utils::setLocalizedTooltip(*buttons->reload,
                                   u"Reloads a previously loaded sequence of OpenVdb files from disk.\n\nNote that "
                                   u"files that were previously missing from the sequence will not be loaded.");
    }

    std::optional<Buttons> buttons;
};

// The animation rollout.

class VolumeGridAnimationDlgProc final : public DlgProcBase {
    void onPaint(TimeValue, IParamBlock2* const block, HWND) override {
        const VolumeGrid* const grid = gridOf(block);
        const bool sequence = grid && grid->getSequenceFiles().size() > 1;
        const ParamID sequenceOnly[] = {Param::ANIMATION_OFFSET, Param::ANIMATION_SPEED_MULTIPLIER,
                                        Param::ANIMATION_LOAD_NEAREST};
        Utils::setParamsEnabled(block, sequenceOnly, sequence);
    }

    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(
            map, Param::ANIMATION_MODE,
            u"Sets how the sequence of OpenVDB files will be mapped onto the 3ds Max timeline.\n\n\"Repeat\" - The "
            u"whole sequence is periodically repeated (the first frame appears after the last frame).\n\n\"Ping "
            u"Pong\" - Sequence is repeated in a continuous way (e.g. frames 1 to 5 are repeated as follows: 1 2 3 4 5 "
            u"4 3 2 1 2 ...)\n\n\"Freeze out of range\" - frames below the range of the loaded sequence will be "
            u"displayed as the first frame of the sequence and frames above the range as the last frame of the "
            u"sequence.\n\n\"Hide out of range\" - out of range frames are not displayed.");
        Utils::setParamMapTooltip(
            map, Param::ANIMATION_OFFSET,
            u"Determines how much the OpenVDB sequence is offset compared to the 3ds Max timeline. Setting offset to 1 "
            u"will display frame 1 of the OpenVDB sequence when the 3ds Max frame number is 2 (so the OpenVDB "
            u"sequence will be delayed by 1 frame)");
        Utils::setParamMapTooltip(map, Param::ANIMATION_START,
                                  u"Determines the first frame to be displayed from the OpenVDB sequence.\nSetting "
                                  u"this value to 2 for a sequence with frames 0 to 9 will result in skipping frames "
                                  u"0 and 1.");
        Utils::setParamMapTooltip(map, Param::ANIMATION_LENGTH,
                                  u"Determines the number of consecutive frames used from the OpenVDB "
                                  u"sequence.\nSetting this value to 5 for a sequence with frames 0 to 9 will result "
                                  u"in skipping frames 5 to 9.");
        Utils::setParamMapTooltip(map, Param::ANIMATION_SPEED_MULTIPLIER,
                                  u"Determines how fast the OpenVDB sequence runs.\nSetting this value to 1 results "
                                  u"in one OpenVDB frame per one 3ds Max frame, while setting this value to 2 will "
                                  u"result in two OpenVDB frames per one 3ds Max frame.");
        Utils::setParamMapTooltip(
            map, Param::ANIMATION_LOAD_NEAREST,
            u"If switched on, missing frames in the OpenVDB sequence will be replaced by the closest frame.");
    }
};

// The shading rollout.

class VolumeGridShadingDlgProc;

/// One of emission, absorption and scattering: its channel combo box, its mapping button and dialog, and its rules.
class GroupBase : public Object {
public:
    struct Layout {
        int comboId;
        ShadingGroupParams params;
        int mappingButtonId;
        const char16_t* name;
        ParamID tint;
        /// The controls that are enabled while the group is on.
        std::vector<ParamID> enabledWhenOn;
    };

    explicit GroupBase(Layout layout) : layout(std::move(layout)) {}
    virtual ~GroupBase() = default;

    ParamID channelParam() const { return layout.params.channel; }

    virtual bool isMappingOn(TimeValue t, IParamBlock2& block) const = 0;
    virtual void updateControls(bool on, TimeValue t, IParamBlock2& block, HWND dialog) {
        Utils::setParamsEnabled(&block, layout.enabledWhenOn, on);
        const bool tintFree =
            on && !(block.GetInt(layout.params.texmapOn, t) && block.GetTexmap(layout.params.texmap, t));
        const ParamID tint[] = {layout.tint};
        Utils::setParamsEnabled(&block, tint, tintFree);
        (void)dialog;
    }
    /// The mapping that a reset restores.
    virtual GridMapping defaultMapping() const = 0;
    /// The dialog's preview of the gradient in place of its colours, when it has one.
    virtual bool previewsBlackbody(IParamBlock2&) const { return false; }

    void initControls(const HWND dialog) {
        combo = WinApi::ComboBoxWrapper::fromChild(dialog, layout.comboId);
        if (combo) {
            combo->clearItems();
        }
        mappingButton = Utils::getButton(dialog, layout.mappingButtonId);
    }

    void releaseControls() {
        combo.reset();
        mappingButton.reset();
        closeMappingDialog();
        controller.reset();
    }

    void closeMappingDialog() {
        if (controller) {
            controller->close();
        }
    }

    void refresh(const TimeValue t, IParamBlock2& block, const HWND dialog) {
        VolumeGrid* const grid = gridOf(&block);
        if (!grid) {
            return;
        }
        if (combo) {
            combo->fillFromList(grid->getChannelNames(), block.GetInt(layout.params.channel, t));
        }
        const bool on = block.GetInt(layout.params.on, t) != 0;
        if (mappingButton) {
            mappingButton->Enable(on && isMappingOn(t, block));
        }
        if (combo) {
            combo->enable(on);
        }
        updateControls(on, t, block, dialog);
    }

    void onCommand(IParamBlock2& block, const HWND dialog, const WPARAM command) {
        const int id = LOWORD(command);
        if (id == layout.comboId && HIWORD(command) == CBN_SELCHANGE && combo) {
            storeSelection(*combo, block, layout.params.channel);
        } else if (id == layout.mappingButtonId) {
            VolumeGrid* const grid = gridOf(&block);
            if (!grid || grid->isBusy()) {
                return;
            }
            if (controller && controller->isOpen()) {
                controller->bringToFront();
            } else {
                openMappingDialog(*grid, dialog);
            }
        }
    }

    void setTooltips(IParamMap2* const map) {
        if (mappingButton) {
            Utils::setLocalizedTooltip(*mappingButton, CHANNEL_MAPPING_TOOLTIP);
        }
        setTexmapTooltips(map);
    }

    void setTexmapTooltips(IParamMap2* const map) const {
        Utils::setParamMapTooltip(map, layout.params.texmap,
                                  u"Modulate final color using texmap.\nOnly Object XYZ and World XYZ mappings are "
                                  u"supported.");
        Utils::setParamMapTooltip(map, layout.params.texmapOn,
                                  u"Switches on/off modulation of the final color by texmap.");
    }

    void openMappingDialog(VolumeGrid& grid, const HWND dialog) {
        IParamBlock2& block = *grid.GetParamBlock(0);
        const GridMappingParams set = layout.params.mapping;
        const ParamID channel = layout.params.channel;
        const bool blackbody = previewsBlackbody(block);
        const float temperatureScale = block.GetFloat(Param::TEMPERATURE_SCALE, 0);
        GridMappingCallbacks callbacks;
        callbacks.mappingChanged = [&grid, set](const GridMapping& mapping) {
            if (!grid.isBusy()) {
                grid.writeGridMapping(mapping, set, now());
            }
        };
        callbacks.normalisation = [&grid, channel, blackbody, temperatureScale] {
            float m = grid.getChannelMaxValue(channel);
            if (blackbody) {
                const float temperature = temperatureScale * m;
                const float squared = temperature * temperature;
                m = squared * squared * RADIANCE_FACTOR;
            }
            return 1.f / std::max(SMALLEST_MAXIMUM, m);
        };
        callbacks.dialogMoved = [this](const Pixel where) { position = where; };
        callbacks.acceleratorsOff = [] { DisableAccelerators(); };
        callbacks.acceleratorsOn = [] { EnableAccelerators(); };
        if (blackbody) {
            callbacks.blackbodyPreview = [](const float a, const float b) { return blackbodyPreviewColor(a, b); };
        }
        controller =
            openGridMappingDialog(String(layout.name) + u" - Channel color mapping", grid.readGridMapping(set, now()),
                                  defaultMapping(), dialog, position, std::move(callbacks));
    }

    bool isMappingDialogOpen() const { return controller && controller->isOpen(); }

protected:
    const Layout layout;
    Optional<WinApi::ComboBoxWrapper> combo;
    Utils::ControlPtr<ICustButton> mappingButton;
    AutoPtr<IGridMappingController> controller;
    /// Where the user left the dialog, for every volume grid while the plug-in is loaded.
    Optional<Pixel> position;
};

class EmissionGroup final : public GroupBase {
public:
    EmissionGroup()
        : GroupBase(
              {Control::EMISSION_CHANNEL,
               EMISSION_PARAMS,
               Control::EMISSION_MAPPING,
               u"Emission",
               Param::EMISSION_TINT,
               {Param::EMISSION_SCALE, Param::EMISSION_TEXMAP_ON, Param::EMISSION_MODE, Param::EMISSION_TEXMAP}}) {}

    bool isMappingOn(const TimeValue t, IParamBlock2& block) const override {
        return block.GetInt(Param::EMISSION_MODE, t) != ChannelShading::RAW_DATA;
    }
    void updateControls(const bool on, const TimeValue t, IParamBlock2& block, const HWND dialog) override {
        GroupBase::updateControls(on, t, block, dialog);
        const ParamID temperature[] = {Param::TEMPERATURE_SCALE};
        Utils::setParamsEnabled(&block, temperature,
                                on && block.GetInt(Param::EMISSION_MODE, t) == ChannelShading::BLACKBODY);
    }
    GridMapping defaultMapping() const override { return VolumeGridMappings::defaultEmissionMapping(); }
    bool previewsBlackbody(IParamBlock2& block) const override {
        return block.GetInt(Param::EMISSION_MODE, 0) == ChannelShading::BLACKBODY;
    }
};

class ScatteringGroup final : public GroupBase {
public:
    ScatteringGroup()
        : GroupBase({Control::SCATTERING_CHANNEL,
                     SCATTERING_PARAMS,
                     Control::SCATTERING_MAPPING,
                     u"Scattering",
                     Param::SCATTERING_TINT,
                     {Param::SCATTERING_SCALE, Param::SCATTERING_TEXMAP_ON, Param::SCATTERING_CHANNEL_MAPPING_ON,
                      Param::SCATTERING_DIRECTIONALITY, Param::SCATTERING_SINGLE_BOUNCE, Param::SCATTERING_TEXMAP}}) {}

    bool isMappingOn(const TimeValue t, IParamBlock2& block) const override {
        return block.GetInt(Param::SCATTERING_CHANNEL_MAPPING_ON, t) != 0;
    }
    GridMapping defaultMapping() const override { return VolumeGridMappings::defaultMediumMapping(); }
};

class AbsorptionGroup final : public GroupBase {
public:
    AbsorptionGroup()
        : GroupBase({Control::ABSORPTION_CHANNEL,
                     ABSORPTION_PARAMS,
                     Control::ABSORPTION_MAPPING,
                     u"Absorption",
                     Param::ABSORPTION_TINT,
                     {Param::ABSORPTION_SCALE, Param::ABSORPTION_TEXMAP_ON, Param::ABSORPTION_CHANNEL_MAPPING_ON,
                      Param::ABSORPTION_TEXMAP}}) {}

    bool isMappingOn(const TimeValue t, IParamBlock2& block) const override {
        return block.GetInt(Param::ABSORPTION_CHANNEL_MAPPING_ON, t) != 0;
    }
    GridMapping defaultMapping() const override { return VolumeGridMappings::defaultMediumMapping(); }
};

class VolumeGridShadingDlgProc final : public DlgProcBase {
public:
    GroupBase* groupOfChannel(const ParamID channel) {
        for (GroupBase* const group : groups()) {
            if (group->channelParam() == channel) {
                return group;
            }
        }
        return nullptr;
    }

    /// The group whose mapping a mode or switch decides.
    GroupBase* groupOfSwitch(const ParamID id) {
        switch (id) {
        case Param::EMISSION_MODE:
            return &emission;
        case Param::SCATTERING_CHANNEL_MAPPING_ON:
            return &scattering;
        case Param::ABSORPTION_CHANNEL_MAPPING_ON:
            return &absorption;
        default:
            return nullptr;
        }
    }

    bool isMappingDialogOpen(const ParamID channel) {
        const GroupBase* const group = groupOfChannel(channel);
        return group && group->isMappingDialogOpen();
    }

private:
    std::array<GroupBase*, 3> groups() { return {&emission, &absorption, &scattering}; }

    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        tooltips.emplace(dialog, WinApi::getMyModuleHandle());
        for (GroupBase* const group : groups()) {
            group->initControls(dialog);
        }
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override {
        for (GroupBase* const group : groups()) {
            group->releaseControls();
        }
        tooltips.reset();
    }

    void onCommand(TimeValue, IParamBlock2* const block, const HWND dialog, const WPARAM command, LPARAM) override {
        if (!block) {
            return;
        }
        for (GroupBase* const group : groups()) {
            group->onCommand(*block, dialog, command);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        if (!block) {
            return;
        }
        for (GroupBase* const group : groups()) {
            group->refresh(t, *block, dialog);
        }
    }

    void setTooltips(IParamMap2* const map) override {
        for (GroupBase* const group : groups()) {
            group->setTooltips(map);
        }
        Utils::setParamMapTooltip(map, Param::EMISSION_SCALE, u"Uniformly scales emission amount after mapping.");
        Utils::setParamMapTooltip(map, Param::EMISSION_ON, u"Enables/disables emission in this volume.");
        Utils::setParamMapTooltip(
            map, Param::TEMPERATURE_SCALE,
            u"If emission mode is set to \"Blackbody\", the selected emission channel is treated as temperature in "
            u"Kelvins and this parameter is used to linearly scale the temperature.");
        Utils::setParamMapTooltip(
            map, Param::EMISSION_MODE,
            u"Define the way in which data in the selected emission channel is mapped to the final emission of the "
            u"volume:\n\n\"Raw data\" - channel data are not mapped, and are only influenced by scale and "
            u"tint.\n\n\"Channel mapping\" - emission channel undergoes mapping to colors, which is accessible under "
            u"the \"Channel color mapping\" button.\n\n\"Blackbody\" - emission channel is treated as temperature in "
            u"Kelvins and converted to color according to blackbody radiation laws.");
        Utils::setParamMapTooltip(map, Param::ABSORPTION_SCALE,
                                  u"Uniformly scales absorption amount after channel mapping.");
        Utils::setParamMapTooltip(map, Param::ABSORPTION_CHANNEL_MAPPING_ON, MAPPING_SWITCH_TOOLTIP);
        Utils::setParamMapTooltip(map, Param::SCATTERING_CHANNEL_MAPPING_ON, MAPPING_SWITCH_TOOLTIP);
        Utils::setParamMapTooltip(map, Param::ABSORPTION_ON, u"Enables/disables absorption in this volume.");
        Utils::setParamMapTooltip(map, Param::SCATTERING_SCALE,
                                  u"Uniformly scales scattering albedo after channel mapping.");
        Utils::setParamMapTooltip(
            map, Param::SCATTERING_DIRECTIONALITY,
            u"Directionality equal to 0 produces isotropic (\"diffuse\") scattering, positive values produce forward "
            u"scattering, and negative values produce backward scattering.\nDefault value of 0 is suitable for most "
            u"media, with the exception of clouds where a higher positive number produces the effect of a silver "
            u"lining.\nValues close to 1 or -1 increase the amount of image noise.");
        Utils::setParamMapTooltip(
            map, Param::SCATTERING_SINGLE_BOUNCE,
            u"When enabled, only a single bounce (direct lighting) will be scattered in the medium. This results in a "
            u"biased (darker), but faster, rendering. Useful e.g. for rendering god rays.");
        Utils::setParamMapTooltip(map, Param::SCATTERING_ON, u"Enables/disables scattering in this volume.");
        if (!tooltips) {
            return;
        }
        TranslationTable& table = TranslationTable::getInstance();
        tooltips->addTooltip(
            Control::EMISSION_CHANNEL,
            table.getLocalized(
                u"Selects the channel that is used as a source for medium emission.\nAlong with channels "
                u"(grids) present in the OpenVDB file, a special option can be selected:\n\"constant\" - A "
                u"channel containing only the value 1, which fills the whole bounding box of the volume "
                u"grid."));
        tooltips->addTooltip(
            Control::ABSORPTION_CHANNEL,
            table.getLocalized(
                u"Selects the channel that is used as a source for absorption.\nAlong with channels "
                u"(grids) present in the OpenVDB file, a special option can be selected:\n\"constant\" -  "
                u"A channel containing only the value 1, which fills the whole bounding box of the volume "
                u"grid."));
        tooltips->addTooltip(
            Control::SCATTERING_CHANNEL,
            table.getLocalized(
                u"Selects the channel that is used as a source for scattering albedo.\nAlong with channels "
                u"(grids) present in the OpenVDB file, a special option can be selected:\n\"constant\" - A "
                u"channel containing only the value 1, which fills the whole bounding box of the volume "
                u"grid."));
    }

    EmissionGroup emission;
    ScatteringGroup scattering;
    AbsorptionGroup absorption;
    std::optional<Utils::TooltipManager> tooltips;
};

VolumeGridShadingDlgProc& shadingProc() {
    static VolumeGridShadingDlgProc proc;
    return proc;
}

// The rendering rollout.

class VolumeGridRenderingDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        velocity = WinApi::ComboBoxWrapper::fromChild(dialog, Control::VELOCITY_CHANNEL);
        tooltips.emplace(dialog, WinApi::getMyModuleHandle());
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override {
        velocity.reset();
        tooltips.reset();
    }

    void onCommand(TimeValue, IParamBlock2* const block, HWND, const WPARAM command, LPARAM) override {
        if (block && velocity && LOWORD(command) == Control::VELOCITY_CHANNEL && HIWORD(command) == CBN_SELCHANGE) {
            storeSelection(*velocity, *block, Param::MOTION_BLUR_VELOCITY_CHANNEL);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, HWND) override {
        const VolumeGrid* const grid = gridOf(block);
        if (!grid) {
            return;
        }
        const bool velocityBased =
            grid->hasGrids() && block->GetInt(Param::MOTION_BLUR_MODE, t) == VOLUME_GRID_VELOCITY_BASED;
        const ParamID multiplier[] = {Param::MOTION_BLUR_MULTIPLIER};
        Utils::setParamsEnabled(block, multiplier, velocityBased);
        if (velocity) {
            velocity->fillFromList(grid->getVelocityChannelNames(),
                                   block->GetInt(Param::MOTION_BLUR_VELOCITY_CHANNEL, t));
            velocity->enable(velocityBased);
        }
        const ParamID quality[] = {Param::PREVIEW_QUALITY};
        Utils::setParamsEnabled(block, quality,
                                block->GetInt(Param::PREVIEW_TYPE, t) == VolumeGridPreview::POINT_CLOUD);
    }

    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(
            map, Param::INTERPOLATION,
            u"Selects how emission/scattering/absorption values are computed from the channel.\n\n\"None\" - no "
            u"interpolation, the fastest method but also prone to artifacts.\n\n\"Linear\" - linear interpolation, "
            u"good quality and reasonable speed.\n\n\"Quadratic\" - quadratic interpolation, the best results but the "
            u"lowest speed.");
        Utils::setParamMapTooltip(
            map, Param::STEP_SIZE,
            u"Determines ray marching step size.\nIncreasing the value leads to faster rendering with more noise and "
            u"possibly some artifacts, while lowering the value leads to less noisy but slow rendering.");
        Utils::setParamMapTooltip(map, Param::FLIP_FRAME,
                                  u"Flips frame of the OpenVDB channels (more specifically the Y and Z axes).");
        Utils::setParamMapTooltip(
            map, Param::PREVIEW_TYPE,
            u"Determines how the current OpenVDB frame is displayed in the viewport.\n\n\"Wire box\" - only bounding "
            u"box of selected OpenVDB channels is displayed.\n\n\"Point cloud\" - the volume is displayed as a point "
            u"cloud; each point position is determined by the volume density and its color by channel mapping/tint "
            u"settings (requires loading of channels - slow for huge files).");
        Utils::setParamMapTooltip(map, Param::PREVIEW_QUALITY,
                                  u"Determines total number of points displayed for the point cloud preview mode.");
        Utils::setParamMapTooltip(
            map, Param::MOTION_BLUR_MODE,
            u"Defines how motion blur and frame interpolation are computed.\nNote that frame interpolation is "
            u"necessary when OpenVDB sequence frames are offset by a non-integer number or have a non-integer speed "
            u"multiplier.\n\n\"Disabled\" - both frame interpolation and motion blur are disabled (in both cases we "
            u"only use the frame closest to the current time).\n\n\"Simple\" - simple linear interpolation between two "
            u"OpenVDB frames, may lead to artifacts.\n\n\"Velocity based\" - enables smooth interpolation/motion blur "
            u"using velocities stored in the OpenVDB file. For this mode to work properly, you must select a velocity "
            u"channel.");
        Utils::setParamMapTooltip(
            map, Param::MOTION_BLUR_MULTIPLIER,
            u"Multiplier for the velocities stored in the channel. Increasing the number leads to more prominent "
            u"motion blur, while decreasing the value diminishes the motion blur effect.");
        if (tooltips) {
            tooltips->addTooltip(
                Control::VELOCITY_CHANNEL,
                TranslationTable::getInstance().getLocalized(
                    u"Selects a channel from the OpenVDB file which stores velocity information. This channel is used "
                    u"only for velocity based interpolation/motion blur. If no such channel is present in the OpenVDB "
                    u"file, \"simple\" interpolation/motion blur will be used instead."));
        }
    }

    static constexpr int VOLUME_GRID_VELOCITY_BASED = 2;

    Optional<WinApi::ComboBoxWrapper> velocity;
    std::optional<Utils::TooltipManager> tooltips;
};

// The statistics rollout.

class VolumeGridStatsDlgProc final : public DlgProcBase {
    void onPaint(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        const VolumeGrid* const grid = gridOf(block);
        if (!grid) {
            return;
        }
        const String text = grid->buildStatisticsText();
        SetDlgItemTextW(dialog, Control::STATISTICS, text.cStr());
        const int lines = 1 + int(std::count(text.begin(), text.end(), u'\n'));
        ShowScrollBar(GetDlgItem(dialog, Control::STATISTICS), SB_VERT, lines > STATISTICS_LINES);
    }
};

} // namespace

std::vector<RolloutDesc> describeVolumeGridRollouts() {
    static VolumeGridMainDlgProc mainProc;
    static VolumeGridAnimationDlgProc animationProc;
    static VolumeGridRenderingDlgProc renderingProc;
    static VolumeGridStatsDlgProc statisticsProc;
    return {
        {VOLUME_GRID_MAIN_ROLLOUT, IDD_MAIN, u"Tamrix VolumeGrid", &mainProc},
        {VOLUME_GRID_ANIMATION_ROLLOUT, IDD_ANIMATION, u"Animation", &animationProc},
        {VOLUME_GRID_SHADING_ROLLOUT, IDD_SHADING, u"Shading", &shadingProc()},
        {VOLUME_GRID_RENDERING_ROLLOUT, IDD_RENDERING, u"Rendering", &renderingProc},
        {VOLUME_GRID_STATISTICS_ROLLOUT, IDD_STATISTICS, u"Statistics", &statisticsProc},
    };
}

namespace VolumeGridRollouts {

void showChannel(VolumeGrid& grid, const ParamID channel) {
    IParamBlock2& block = *grid.GetParamBlock(0);
    IParamMap2* const map = block.GetMap(VOLUME_GRID_SHADING_ROLLOUT);
    const int controlId = channel == Param::EMISSION_CHANNEL     ? Control::EMISSION_CHANNEL
                          : channel == Param::SCATTERING_CHANNEL ? Control::SCATTERING_CHANNEL
                                                                 : Control::ABSORPTION_CHANNEL;
    if (map && map->GetHWnd()) {
        selectClamped(map->GetHWnd(), controlId, block.GetInt(channel, 0));
    }
}

void showVelocityChannel(VolumeGrid& grid) {
    IParamBlock2& block = *grid.GetParamBlock(0);
    if (IParamMap2* const map = block.GetMap(VOLUME_GRID_RENDERING_ROLLOUT); map && map->GetHWnd()) {
        selectClamped(map->GetHWnd(), Control::VELOCITY_CHANNEL, block.GetInt(Param::MOTION_BLUR_VELOCITY_CHANNEL, 0));
    }
}

void closeMappingDialog(const ParamID modeOrSwitch) {
    if (GroupBase* const group = shadingProc().groupOfSwitch(modeOrSwitch)) {
        group->closeMappingDialog();
    }
}

} // namespace VolumeGridRollouts
} // namespace Tamrix
