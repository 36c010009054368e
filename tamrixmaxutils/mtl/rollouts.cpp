#include "tamrixmaxutils/mtl/rollouts.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxutils/mtl/slots.h"
#include "tamrixmaxutils/mtlcommon/slotdlgproc.h"

#include <host/paramblock.h>

namespace Tamrix {

namespace {

using namespace Dlg;
using Param = MtlParam;
using Slot = MtlSlot;

enum { IDD_MTL_BASIC = 3100, IDD_MTL_VOLUME, IDD_MTL_ADVANCED, IDD_MTL_MAPS };

DialogItem mappedRow(const ParamID id, const MapSlot& slot) {
    return paramRow(id, {mapButton(slot)});
}

/// Keeps to the columns of the rows that have a small button.
DialogItem plainRow(const ParamID id) {
    return paramRow(id, {smallButton(IDC_STATIC).hidden()});
}

// clang-format off
const DialogResource BASIC_DIALOG(IDD_MTL_BASIC, {
    group(u"Diffuse", {
        plainRow(Param::LEVEL_DIFFUSE),
        mappedRow(Param::COLOR_DIFFUSE, Slot::DIFFUSE),
    }),
    group(u"Translucency", {
        mappedRow(Param::LEVEL_TRANSLUCENCY, Slot::TRANSLUCENCY_FRACTION),
        mappedRow(Param::COLOR_TRANSLUCENCY, Slot::TRANSLUCENCY),
    }),
    group(u"Reflection", {
        plainRow(Param::LEVEL_REFLECT),
        mappedRow(Param::COLOR_REFLECT, Slot::REFLECT),
        mappedRow(Param::REFLECT_GLOSSINESS, Slot::REFLECT_GLOSSINESS),
        mappedRow(Param::FRESNEL_IOR, Slot::FRESNEL_IOR),
    }),
    group(u"Anisotropy", {
        paramRow(Param::ANISOTROPY, {space(), mapButton(Slot::ANISOTROPY)}),
        paramRow(Param::ANISOTROPY_ROTATION, {label(u"deg.").width(30), mapButton(Slot::ANISOTROPY_ROTATION)}),
    }),
    group(u"Refraction", {
        plainRow(Param::LEVEL_REFRACT),
        mappedRow(Param::COLOR_REFRACT, Slot::REFRACT),
        mappedRow(Param::REFRACT_GLOSSINESS, Slot::REFRACT_GLOSSINESS),
        mappedRow(Param::IOR, Slot::IOR),
        row({param(Param::THIN), param(Param::CAUSTICS)}),
    }),
    group(u"Dispersion", {
        param(Param::REFRACT_DISPERSION_ENABLE),
        plainRow(Param::REFRACT_DISPERSION),
    }),
    group(u"Opacity", {
        plainRow(Param::LEVEL_OPACITY),
        mappedRow(Param::COLOR_OPACITY, Slot::OPACITY),
        param(Param::OPACITY_CUTOUT),
    }),
    group(u"Displacement", {
        plainRow(Param::DISPLACEMENT_MINIMUM),
        plainRow(Param::DISPLACEMENT_MAXIMUM),
        row({param(Param::DISPLACEMENT_WATER_LEVEL_ON), param(Param::DISPLACEMENT_WATER_LEVEL), space()}),
        row({label(u"Texture:"), space(), mapButton(Slot::DISPLACEMENT)}),
    }),
});

const DialogResource VOLUME_DIALOG(IDD_MTL_VOLUME, {
    paramRow(Param::MEDIA_MODE),
    group(u"Volumetric scattering", {
        mappedRow(Param::ABSORPTION_COLOR, Slot::ABSORPTION),
        plainRow(Param::ABSORPTION_DISTANCE),
        mappedRow(Param::SCATTER_COLOR, Slot::SCATTER_COLOR),
        plainRow(Param::SCATTER_DIRECTIONALITY),
        param(Param::SINGLE_BOUNCE_ONLY),
    }),
    group(u"Subsurface scattering", {
        mappedRow(Param::LEVEL_SSS, Slot::SSS_AMOUNT),
        mappedRow(Param::SSS_RADIUS, Slot::SSS_RADIUS),
        mappedRow(Param::SSS_SCATTER_COLOR, Slot::SSS_SCATTER_COLOR),
    }),
});

const DialogResource ADVANCED_DIALOG(IDD_MTL_ADVANCED, {
    group(u"Self-illumination", {
        plainRow(Param::LEVEL_SELF_ILLUM),
        mappedRow(Param::COLOR_SELF_ILLUM, Slot::SELF_ILLUM),
        paragraph(IDC_STATIC, u"NOTE: Do NOT use this feature as the main light source in your scene - use "
                              u"TamrixLightMtl instead.", 2),
    }),
    group(u"Anisotropy orientation", {
        row({param(Param::ANISOTROPY_ORIENTATION_MODE, MtlAnisotropyOrientation::LOCAL_AXIS),
             param(Param::ANISOTROPY_ORIENTATION_MODE, MtlAnisotropyOrientation::UVW),
             param(Param::ANISOTROPY_ORIENTATION_UVW_CHANNEL)}),
    }),
    paramRow(Param::G_BUFFER_OVERRIDE),
    paramRow(Param::ALPHA_MODE),
    row({param(Param::VISIBLE_IN_MASKS), param(Param::LEGACY_MODE), param(Param::PBR_MODE)}),
    paramRow(Param::BSDF),
});

const DialogResource MAPS_DIALOG(IDD_MTL_MAPS, mapList({
    Slot::DIFFUSE,
    Slot::REFLECT, Slot::REFLECT_GLOSSINESS, Slot::ANISOTROPY, Slot::ANISOTROPY_ROTATION, Slot::FRESNEL_IOR,
    Slot::REFRACT, Slot::REFRACT_GLOSSINESS, Slot::IOR,
    Slot::TRANSLUCENCY, Slot::TRANSLUCENCY_FRACTION,
    Slot::SSS_AMOUNT, Slot::SSS_SCATTER_COLOR, Slot::SSS_RADIUS,
    Slot::OPACITY, Slot::SELF_ILLUM,
    Slot::ABSORPTION, Slot::SCATTER_COLOR,
    Slot::BUMP, Slot::DISPLACEMENT,
    Slot::REFLECT_BG_OVERRIDE, Slot::REFRACT_BG_OVERRIDE,
}));
// clang-format on

// What counts in only one of the two media modes.

constexpr ParamID VOLUMETRIC_PARAMS[] = {
    Param::LEVEL_TRANSLUCENCY, Param::COLOR_TRANSLUCENCY,     Param::LEVEL_REFRACT,
    Param::COLOR_REFRACT,      Param::REFRACT_GLOSSINESS,     Param::IOR,
    Param::ABSORPTION_COLOR,   Param::ABSORPTION_DISTANCE,    Param::REFRACT_DISPERSION_ENABLE,
    Param::SCATTER_COLOR,      Param::SCATTER_DIRECTIONALITY, Param::SINGLE_BOUNCE_ONLY,
};
constexpr MapSlot VOLUMETRIC_SLOTS[] = {
    Slot::TRANSLUCENCY, Slot::TRANSLUCENCY_FRACTION, Slot::REFRACT, Slot::REFRACT_GLOSSINESS, Slot::IOR,
    Slot::ABSORPTION,   Slot::SCATTER_COLOR};

constexpr ParamID SUBSURFACE_PARAMS[] = {Param::LEVEL_SSS, Param::SSS_RADIUS, Param::SSS_SCATTER_COLOR};
constexpr MapSlot SUBSURFACE_SLOTS[] = {Slot::SSS_AMOUNT, Slot::SSS_RADIUS, Slot::SSS_SCATTER_COLOR};

class MtlDlgProc final : public SlotDlgProc {
public:
    MtlDlgProc() : SlotDlgProc(MTL_SLOT_TABLE) {}

private:
    void onInitDialog(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        SlotDlgProc::onInitDialog(t, block, dialog);
        getParamMap().Show(Param::BSDF, Utils::isDevelopmentEnviro());
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        SlotDlgProc::onPaint(t, block, dialog);

        const auto isOn = [&](const ParamID id) { return block->GetInt(id, t) != 0; };
        const bool isVolumetric = block->GetInt(Param::MEDIA_MODE, t) != MtlMediaMode::SUBSURFACE;
        const bool isAnisotropic =
            block->GetTexmap(Slot::ANISOTROPY.texmap) || block->GetFloat(Param::ANISOTROPY, t) != 0.f;
        const std::pair<ParamID, bool> rules[] = {
            {Param::ANISOTROPY_ROTATION, isAnisotropic},
            {Param::THIN, isVolumetric && !isOn(Param::CAUSTICS)},
            {Param::CAUSTICS, isVolumetric && !isOn(Param::THIN)},
            {Param::REFRACT_DISPERSION, isVolumetric && isOn(Param::REFRACT_DISPERSION_ENABLE)},
            {Param::OPACITY_CUTOUT, block->GetTexmap(Slot::OPACITY.texmap) != nullptr},
            {Param::DISPLACEMENT_WATER_LEVEL, isOn(Param::DISPLACEMENT_WATER_LEVEL_ON)},
            {Param::LEGACY_MODE,
             block->GetInt(Param::LEGACY_BRDF_NORMALIZATION) || block->GetInt(Param::LEGACY_COLORED_OPACITY)},
            {Param::ANISOTROPY_ORIENTATION_UVW_CHANNEL,
             block->GetInt(Param::ANISOTROPY_ORIENTATION_MODE) == MtlAnisotropyOrientation::UVW},
        };
        for (const auto& [id, enabled] : rules) {
            enableParams({id}, enabled);
        }
        enableSmallButton(Slot::ANISOTROPY_ROTATION, isAnisotropic);
        enableParams(VOLUMETRIC_PARAMS, isVolumetric);
        enableSlots(VOLUMETRIC_SLOTS, isVolumetric);
        enableParams(SUBSURFACE_PARAMS, !isVolumetric);
        enableSlots(SUBSURFACE_SLOTS, !isVolumetric);
    }
};

} // namespace

std::vector<RolloutDesc> describeMtlRollouts() {
    static MtlDlgProc basic, volume, advanced, maps;
    return {
        {BASIC_ROLLOUT, IDD_MTL_BASIC, u"Basic options", &basic},
        {MTL_VOLUME_ROLLOUT, IDD_MTL_VOLUME, u"Volumetrics and SSS", &volume, APPENDROLL_CLOSED},
        {MTL_ADVANCED_ROLLOUT, IDD_MTL_ADVANCED, u"Advanced options", &advanced, APPENDROLL_CLOSED},
        {MAPS_ROLLOUT, IDD_MTL_MAPS, u"Maps", &maps},
    };
}

} // namespace Tamrix
