#include "tamrixmaxutils/colortex/colortex.h"
#include "tamrixmaxutils/colortex/rollout.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/refreshuiaccessor.h"

namespace Tamrix {

namespace {

constexpr DWORD COLOR_TEX_BLOCK_VERSION = 1983712;

using Param = ColorTexParam;
using Method = ColorTexMethod;

constexpr MapID MAIN = COLOR_TEX_ROLLOUT;
/// The inputs decide what the rollout enables and what its preview shows.
using SolidAccessor = RefreshUiAccessor;
PBAccessor* const refresh = SolidAccessor::getInstance();

// clang-format off
const ParamRow PARAMS[] = {
    colorParam(Param::COLOR, u"color", {1.f, 1.f, 1.f}).localName(u"solidColor").animatable().accessor(refresh)
        .colorSwatch(MAIN),
    point3Param(Param::COLOR_HDR, u"colorHdr", {1.f, 1.f, 1.f}).localName(u"solidHdrColor").animatable()
        .accessor(refresh).spinner(MAIN)
        .tooltip(u"Same as solid color, but with spinners allowing you to set values higher than 1 or lower than 0."),
    floatParam(Param::ALPHA, u"alpha", 1.f).range(0, 1).animatable().spinner(MAIN).caption(u"Alpha:")
        .tooltip(u"Texture alpha to output. When used with TamrixMtl, values lower than 1 will cause the texture "
                 u"output to be mixed with the corresponding color slot."),
    floatParam(Param::MULTIPLIER, u"multiplier", 1.f).localName(u"outputMultiplier").range(0, 9999).animatable()
        .spinner(MAIN).caption(u"Output multiplier:").tooltip(u"Multiplies the result by a constant number."),
    floatParam(Param::TEMPERATURE, u"temperature", 6500.f).localName(u"kelvinTemp").range(1000, 50000).animatable()
        .accessor(refresh).spinner(MAIN),
    intParam(Param::METHOD, u"method", Method::SOLID).localName(u"colorInputType").range(Method::SOLID, Method::HEX)
        .animatable().accessor(refresh)
        .radioButtons(MAIN, {{0, u"Solid color:", Method::SOLID}, {0, u"Solid HDR color:", Method::HDR},
                             {0, u"Kelvin temperature:", Method::KELVIN}, {0, u"Hex color:", Method::HEX}}),
    stringParam(Param::HEX_COLOR, u"hexColor", u"#FFFFFF").animatable().accessor(refresh).editBox(MAIN)
        .tooltip(u"Web hex color input (in form of #rrggbb). The leading pound character is optional."),
    boolParam(Param::INPUT_IS_LINEAR, u"inputIsLinear", true).localName(u"inputvaluesAreInLinearColorSpace")
        .animatable().accessor(refresh).checkBox(MAIN).caption(u"Input values are in linear color space")
        .tooltip(u"When unchecked, the input is assumed to be in gamma-corrected sRGB space, and gamma will be removed "
                 u"from it.\n\nWhen using the Tamrix improved color picker dialog, this option should be checked "
                 u"unless you know what you are doing. Values entered in sRGB in the Tamrix color picker will be "
                 u"displayed correctly only when this checkbox is checked."),
};
// clang-format on

RegisteredClassDesc<ColorTex> colorClass(COLOR_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixColor", TEXMAP_CAT_2D);
ParamBlockDesc2 colorBlock({.name = u"TamrixColorPb",
                            .localName = u"Tamrix Solid Color texmap pblock",
                            .classDesc = &colorClass,
                            .version = COLOR_TEX_BLOCK_VERSION,
                            .rollouts = {describeColorTexRollout()}},
                           PARAMS);

} // namespace

} // namespace Tamrix
