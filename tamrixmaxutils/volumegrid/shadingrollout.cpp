#include "tamrixmaxutils/volumegrid/rolloutparts.h"

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/volumegrid/mappings.h"

#include "tamrixlib/common/object.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/translationtable.h"

#include <engine/gridmappingdialog.h>

#include <host/mainwindow.h>
#include <host/parammap.h>
#include <windows/controls.h>
#include <windows/dialogtemplate.h>

#include <algorithm>
#include <optional>

namespace Tamrix::VolumeGridRollouts {
namespace {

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
// clang-format on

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

VolumeGridShadingDlgProc& theShadingProc() {
    static VolumeGridShadingDlgProc proc;
    return proc;
}

} // namespace

DlgProcBase& shadingProc() {
    return theShadingProc();
}

void closeMappingDialog(const ParamID modeOrSwitch) {
    if (GroupBase* const group = theShadingProc().groupOfSwitch(modeOrSwitch)) {
        group->closeMappingDialog();
    }
}

} // namespace Tamrix::VolumeGridRollouts
