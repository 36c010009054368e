#include "tamrixlib/math/scalar.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/framework/valueparams.h"
#include "tamrixmaxutils/volumemtl/volumemtl.h"

namespace Tamrix {

namespace {

using Param = VolumeMtlParam;

constexpr MapID MAIN = 0;
constexpr int IDD_VOLUME_MTL = 6440;

constexpr const MCHAR* EMISSION_TOOLTIP =
    u"Emission from the volume (glowing plasma effect). Controlled by setting the \"color\" that is emitted from each "
    u"\"distance\" of ray traveling in the medium. Lower distance values will make the effect stronger. Distance 0 is "
    u"a special value that will disable the effect completely.";
constexpr const MCHAR* ABSORPTION_TOOLTIP =
    u"Absorption is controlled by setting the \"color\" that an originally white ray will have after traveling the "
    u"specified \"distance\" in the medium. Lower distance values will make the effect stronger. Distance 0 is a "
    u"special value that will disable the effect completely.";

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_VOLUME_MTL, {
    group(u"Absorption", {
        row({label(u"Color:"), param(Param::ABSORPTION_COLOR), param(Param::ABSORPTION_COLOR_TEXMAP_ON),
             param(Param::ABSORPTION_COLOR_TEXMAP)}),
        paramRow(Param::ABSORPTION_DIST),
    }),
    group(u"Scattering", {
        row({label(u"Color:"), param(Param::SCATTERING_COLOR), param(Param::SCATTERING_COLOR_TEXMAP_ON),
             param(Param::SCATTERING_COLOR_TEXMAP)}),
        paramRow(Param::SCATTERING_DIRECTIONALITY),
        param(Param::SINGLE_BOUNCE),
    }),
    group(u"Emission", {
        row({label(u"Color:"), param(Param::EMISSION_COLOR), param(Param::EMISSION_COLOR_TEXMAP_ON),
             param(Param::EMISSION_COLOR_TEXMAP)}),
        paramRow(Param::EMISSION_DIST),
    }),
    group(u"Volume mapping", {
        paramRow(Param::MAPPING_MODE),
        paramRow(Param::STEP_SIZE),
    }),
});
// clang-format on

class VolumeMtlDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        return {{{Param::STEP_SIZE}, values.is(Param::MAPPING_MODE, VolumeMappingMode::INSIDE_VOLUME)}};
    }
};

RolloutDesc describeRollout() {
    static VolumeMtlDlgProc proc;
    return {MAIN, IDD_VOLUME_MTL, u"Tamrix Volumetric Material", &proc};
}

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow VOLUME_MTL_PARAMS[] = {
    colorParam(Param::EMISSION_COLOR, u"emissionColor", {1.f, 1.f, 1.f}).animatable().colorSwatch(MAIN)
        .tooltip(EMISSION_TOOLTIP),
    colorParam(Param::ABSORPTION_COLOR, u"absorptionColor", {0.5f, 0.5f, 0.5f}).animatable().colorSwatch(MAIN)
        .tooltip(ABSORPTION_TOOLTIP),
    worldRow(Param::ABSORPTION_DIST, u"absorptionDist", 0.f, MAIN, u"Distance:").range(0, INFINITE_FLOAT)
        .localName(u"absorptionDistance").tooltip(ABSORPTION_TOOLTIP),
    worldRow(Param::EMISSION_DIST, u"emissionDist", 0.f, MAIN, u"Distance:").range(0, INFINITE_FLOAT)
        .localName(u"emissionDistance").tooltip(EMISSION_TOOLTIP),
    colorParam(Param::SCATTERING_COLOR, u"scatteringColor", {0.f, 0.f, 0.f}).animatable().colorSwatch(MAIN)
        .tooltip(u"Strength and color tint of the volumetric scattering inside the material. Setting a non-black "
                 u"value will enable volumetric scattering/SSS effects for this material. Each time light scatters "
                 u"inside the material, it gets multiplied by this value."),
    floatRow(Param::SCATTERING_DIRECTIONALITY, u"scatteringDirectionality", 0.f, MAIN, u"Directionality:")
        .range(-0.99, 0.99)
        .tooltip(u"Directionality equal to 0 produces isotropic (\"diffuse\") scattering, positive values produce "
                 u"forward scattering, and negative values produce backward scattering.\nDefault value of 0 is "
                 u"suitable for most media, with the exception of clouds where a higher positive number produces the "
                 u"effect of a silver lining.\nValues close to 1 or -1 increase the amount of image noise."),
    boolParam(Param::ABSORPTION_COLOR_TEXMAP_ON, u"absorptionColorTexmapOn", true).animatable().checkBox(MAIN)
        .caption(u" "),
    boolParam(Param::SCATTERING_COLOR_TEXMAP_ON, u"scatteringColorTexmapOn", true).animatable().checkBox(MAIN)
        .caption(u" "),
    texmapParam(Param::ABSORPTION_COLOR_TEXMAP, u"absorptionColorTexmap").subObject(0).texmapButton(MAIN),
    texmapParam(Param::SCATTERING_COLOR_TEXMAP, u"scatteringColorTexmap").subObject(1).texmapButton(MAIN),
    switchRow(Param::SINGLE_BOUNCE, u"singleBounce", false, MAIN, u"Single bounce only").localName(u"singleBounceOnly")
        .tooltip(u"When enabled, only a single bounce (direct lighting) will be scattered in the medium. This results "
                 u"in a biased (darker), but faster, rendering. Useful e.g. for rendering god rays."),
    stringParam(Param::MATERIAL_LIBRARY_ID, u"materialLibraryId").readOnly(),
    texmapParam(Param::EMISSION_COLOR_TEXMAP, u"emissionColorTexmap").subObject(2).texmapButton(MAIN)
        .localName(u"emissionTexmap"),
    boolParam(Param::EMISSION_COLOR_TEXMAP_ON, u"emissionColorTexmapOn", true).animatable().checkBox(MAIN)
        .caption(u" ").localName(u"emissionTexmapOn"),
    intParam(Param::MAPPING_MODE, u"mappingMode", VolumeMappingMode::ON_SURFACE).range(0, 1).animatable()
        .comboBox(MAIN, {{u"On Surface", VolumeMappingMode::ON_SURFACE},
                         {u"Inside Volume", VolumeMappingMode::INSIDE_VOLUME}})
        .caption(u"Mode:")
        .tooltip(u"On Surface - textures are resolved at the volume boundary (resulting in a medium that is still "
                 u"homogeneous inside even though it is mapped on the surface).\n\nInside Volume - textures are "
                 u"evaluated inside the volume along the ray (resulting in a true heterogeneous medium). Note that "
                 u"this mode works well only for textures with Object XYZ or World XYZ mapping."),
    worldRow(Param::STEP_SIZE, u"stepSize", 1.f, MAIN, u"Step size:").range(0, INFINITE_FLOAT)
        .tooltip(u"When mapping mode is set to 'Inside Volume', textures are sampled along the ray once per step. "
                 u"This parameter defines the length of the step and thus also the number of steps along the ray. "
                 u"Increasing the step size leads to faster rendering, but a noisier result. Decreasing the step size "
                 u"leads to slower rendering with a higher quality result."),
};
// clang-format on

RegisteredClassDesc<VolumeMtl> volumeMtlClass(VOLUME_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixVolumeMtl");

ParamBlockDesc2 volumeMtlBlock({.name = u"VolumeMtlPb",
                                .localName = u"VOlumeMtl paramblock",
                                .classDesc = &volumeMtlClass,
                                .version = VOLUME_MTL_BLOCK_VERSION,
                                .rollouts = {describeRollout()}},
                               VOLUME_MTL_PARAMS);

} // namespace

} // namespace Tamrix
