#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"
#include "tamrixmaxutils/colorcorrecttex/rollout.h"
#include "tamrixmaxutils/framework/classdescs.h"

namespace Tamrix {

namespace {

constexpr DWORD COLOR_CORRECT_TEX_BLOCK_VERSION = 1983714;

using Param = ColorCorrectTexParam;
constexpr MapID MAIN = COLOR_CORRECT_TEX_ROLLOUT;

ParamRow curveNodes(const ParamID id, const MCHAR* const name, const MCHAR* const localName) {
    return point3Param(id, name).localName(localName).table(0).animatable();
}

ParamRow curveInterpolation(const ParamID id, const MCHAR* const name, const MCHAR* const localName) {
    return intParam(id, name, 0).localName(localName).range(0, 1).animatable();
}

// clang-format off
const ParamRow PARAMS[] = {
    boolParam(Param::AFFECTED_BY_COLOR_MAPPING, u"affectedByColorMapping", true).localName(u"Affected by color mapping")
        .animatable().checkBox(MAIN).caption(u"[LEGACY] Affected by Tamrix VFB tone mapping")
        .tooltip(u"When this checkbox is disabled, any post-production tone mapping is removed from this texture. "
                 u"This can be useful for displaying an emission/backplate texture that exactly matches the input "
                 u"bitmap in the resulting render under any colormapping. For this feature to work correctly, the "
                 u"colormapping cannot be changed after the render is started."),
    texmapParam(Param::INPUT_TEXMAP, u"inputTexmap").subObject(0).texmapButton(MAIN).caption(u"Input:"),
    floatParam(Param::BRIGHTNESS, u"brightness", 0.f).localName(u"Brightness").range(-1, 1).animatable()
        .spinner(MAIN).caption(u"Brightness:"),
    floatParam(Param::CONTRAST, u"contrast", 1.f).localName(u"Contrast").range(0, 99).animatable().spinner(MAIN)
        .caption(u"Contrast:"),
    floatParam(Param::SATURATION, u"saturation", 0.f).localName(u"Saturation").range(-1, 1).animatable()
        .spinner(MAIN).caption(u"Saturation:"),
    floatParam(Param::LUT_OPACITY, u"lutOpacity", 1.f).range(0, 1).animatable().spinner(MAIN).caption(u"Opacity:"),
    boolParam(Param::LUT_ENABLE, u"lutEnable", false).animatable().checkBox(MAIN).caption(u"Enable"),
    boolParam(Param::LUT_LOG, u"lutLog", false).animatable().checkBox(MAIN).caption(u"Input LUT is in Log color space"),
    fileParam(Param::LUT_FILE, u"lutFile", MaxSDK::AssetManagement::kPhotometricAsset).animatable()
        .fileOpenButton(MAIN, IDC_COLOR_CORRECT_LUT_FILE, u"LUT files (*.3dl, *.cube)|*.3dl;*.cube|"),
    boolParam(Param::INVERT, u"invert", false).localName(u"Invert").animatable().checkBox(MAIN)
        .caption(u"Invert colors"),
    colorParam(Param::TINT, u"tint", {1.f, 1.f, 1.f}).localName(u"Tint color").animatable().colorSwatch(MAIN)
        .caption(u"Tint:"),
    floatParam(Param::EXPOSURE, u"exposure", 0.f).localName(u"HDR exposure (stops)").range(-20, 20).animatable()
        .spinner(MAIN).caption(u"Exposure:"),
    floatParam(Param::GAMMA, u"gamma", 1.f).range(0.01, 10).animatable().spinner(MAIN).caption(u"Gamma:"),
    boolParam(Param::SHOW_AFFECTED_BY_COLOR_MAPPING, u"showAffectedByColorMapping", false)
        .localName(u"Show affected by color mapping").invisible(),
    boolParam(Param::CURVE_ENABLED, u"curveEnabled", false).localName(u"Enable curves").animatable().checkBox(MAIN)
        .caption(u"Enable"),
    curveNodes(Param::CURVE_MASTER_NODES, u"curveMasterNodes", u"Master curve nodes"),
    curveInterpolation(Param::CURVE_MASTER_INTERPOL, u"curveMasterInterpol", u"Master curve interpolation"),
    curveNodes(Param::CURVE_RED_NODES, u"curveRedNodes", u"Red curve nodes"),
    curveInterpolation(Param::CURVE_RED_INTERPOL, u"curveRedInterpol", u"Red curve interpolation"),
    curveNodes(Param::CURVE_GREEN_NODES, u"curveGreenNodes", u"Green curve nodes"),
    curveInterpolation(Param::CURVE_GREEN_INTERPOL, u"curveGreenInterpol", u"Green curve interpolation"),
    curveNodes(Param::CURVE_BLUE_NODES, u"curveBlueNodes", u"Blue curve nodes"),
    curveInterpolation(Param::CURVE_BLUE_INTERPOL, u"curveBlueInterpol", u"Blue curve interpolation"),
};
// clang-format on

RegisteredClassDesc<ColorCorrectTex> colorCorrectClass(COLOR_CORRECT_TEX_CLASS_ID, TEXMAP_CLASS_ID,
                                                       u"TamrixColorCorrect", TEXMAP_CAT_COLMOD);
ParamBlockDesc2 colorCorrectBlock({.name = u"ColorCorrectTex",
                                   .localName = u"Tamrix Color Correct Texmap Paramblock",
                                   .classDesc = &colorCorrectClass,
                                   .version = COLOR_CORRECT_TEX_BLOCK_VERSION,
                                   .rollouts = {describeColorCorrectTexRollout()}},
                                  PARAMS);

} // namespace

} // namespace Tamrix
