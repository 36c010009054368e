#include "tamrixmaxutils/skinmtl/skinmtl.h"

#include <host/paramblock.h>
#include <host/parammap.h>

namespace Tamrix {

namespace {

using namespace Dlg;
using Param = SkinMtlParam;
using Slot = SkinMtlSlot;

enum { IDD_SKIN_MTL_BASIC = 3210, IDD_SKIN_MTL_ADVANCED, IDD_SKIN_MTL_MAPS };

DialogItem mappedRow(const ParamID id, const MapSlot& slot) {
    return paramRow(id, {mapButton(slot)});
}

/// Keeps to the columns of the rows that have a small button.
DialogItem plainRow(const ParamID id) {
    return paramRow(id, {smallButton(IDC_STATIC).hidden()});
}

DialogItem scatterLayer(const MCHAR* title, const ParamID color, const ParamID radius, const ParamID weight,
                        const MapSlot& colorSlot, const MapSlot& radiusSlot, const MapSlot& weightSlot) {
    return group(title, {
                            mappedRow(weight, weightSlot),
                            mappedRow(color, colorSlot),
                            mappedRow(radius, radiusSlot),
                        });
}

DialogItem reflectionLayer(const MCHAR* title, const ParamID level, const ParamID color, const ParamID glossiness,
                           const ParamID ior, const MapSlot& colorSlot, const MapSlot& glossinessSlot,
                           const MapSlot& iorSlot) {
    return group(title, {
                            plainRow(level),
                            mappedRow(color, colorSlot),
                            mappedRow(glossiness, glossinessSlot),
                            mappedRow(ior, iorSlot),
                        });
}

// clang-format off
const DialogResource BASIC_DIALOG(IDD_SKIN_MTL_BASIC, {
    group(u"Overall color", {
        mappedRow(Param::SKIN_LEVEL, Slot::SKIN_COLOR),
        plainRow(Param::SKIN_COLOR),
    }),
    group(u"Subsurface scattering", {
        mappedRow(Param::SSS_AMOUNT, Slot::SSS_AMOUNT),
        plainRow(Param::SSS_RADIUS_SCALE),
        scatterLayer(u"Layer 1", Param::SSS1_COLOR, Param::SSS1_RADIUS, Param::SSS1_WEIGHT,
                     Slot::SSS1_COLOR, Slot::SSS1_RADIUS, Slot::SSS1_WEIGHT),
        scatterLayer(u"Layer 2", Param::SSS2_COLOR, Param::SSS2_RADIUS, Param::SSS2_WEIGHT,
                     Slot::SSS2_COLOR, Slot::SSS2_RADIUS, Slot::SSS2_WEIGHT),
        scatterLayer(u"Layer 3", Param::SSS3_COLOR, Param::SSS3_RADIUS, Param::SSS3_WEIGHT,
                     Slot::SSS3_COLOR, Slot::SSS3_RADIUS, Slot::SSS3_WEIGHT),
    }),
    group(u"Reflection", {
        reflectionLayer(u"Layer 1", Param::REFLECTION1_LEVEL, Param::REFLECTION1_COLOR, Param::REFLECTION1_GLOSSINESS,
                        Param::REFLECTION1_IOR, Slot::REFLECTION1_COLOR, Slot::REFLECTION1_GLOSSINESS,
                        Slot::REFLECTION1_IOR),
        reflectionLayer(u"Layer 2", Param::REFLECTION2_LEVEL, Param::REFLECTION2_COLOR, Param::REFLECTION2_GLOSSINESS,
                        Param::REFLECTION2_IOR, Slot::REFLECTION2_COLOR, Slot::REFLECTION2_GLOSSINESS,
                        Slot::REFLECTION2_IOR),
    }),
    group(u"Opacity", {
        plainRow(Param::OPACITY_LEVEL),
        mappedRow(Param::OPACITY_COLOR, Slot::OPACITY_COLOR),
    }),
    group(u"Displacement", {
        plainRow(Param::DISPLACE_MINIMUM),
        row({label(u"Texture:"), space(), mapButton(Slot::DISPLACEMENT)}),
        plainRow(Param::DISPLACE_MAXIMUM),
        row({param(Param::DISPLACE_WATER_LEVEL_ON), param(Param::DISPLACE_WATER_LEVEL), space()}),
    }),
});

const DialogResource ADVANCED_DIALOG(IDD_SKIN_MTL_ADVANCED, {
    paramRow(Param::SSS_MODE),
    paramRow(Param::G_BUFFER_OVERRIDE),
});

const DialogResource MAPS_DIALOG(IDD_SKIN_MTL_MAPS, mapList({
    Slot::SKIN_COLOR, Slot::SSS_AMOUNT,
    Slot::SSS1_COLOR, Slot::SSS1_RADIUS, Slot::SSS1_WEIGHT,
    Slot::SSS2_COLOR, Slot::SSS2_RADIUS, Slot::SSS2_WEIGHT,
    Slot::SSS3_COLOR, Slot::SSS3_RADIUS, Slot::SSS3_WEIGHT,
    Slot::REFLECTION1_COLOR, Slot::REFLECTION1_GLOSSINESS, Slot::REFLECTION1_IOR,
    Slot::REFLECTION2_COLOR, Slot::REFLECTION2_GLOSSINESS, Slot::REFLECTION2_IOR,
    Slot::OPACITY_COLOR, Slot::BUMP, Slot::DISPLACEMENT,
}));
// clang-format on

class SkinMtlDlgProc final : public SlotDlgProc {
public:
    SkinMtlDlgProc() : SlotDlgProc(SKIN_MTL_SLOT_TABLE) {}

private:
    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        SlotDlgProc::onPaint(t, block, dialog);
        if (getParamMap().GetMapID() == BASIC_ROLLOUT) {
            enableParams({Param::DISPLACE_WATER_LEVEL}, block->GetInt(Param::DISPLACE_WATER_LEVEL_ON, t) != 0);
        }
    }
};

} // namespace

std::vector<RolloutDesc> describeSkinMtlRollouts() {
    static SkinMtlDlgProc basic, advanced, maps;
    return {
        {BASIC_ROLLOUT, IDD_SKIN_MTL_BASIC, u"Basic options", &basic},
        {SKIN_ADVANCED_ROLLOUT, IDD_SKIN_MTL_ADVANCED, u"Advanced options", &advanced, APPENDROLL_CLOSED},
        {MAPS_ROLLOUT, IDD_SKIN_MTL_MAPS, u"Maps", &maps},
    };
}

} // namespace Tamrix
