#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/mixtex/mixtex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD MIX_TEX_BLOCK_VERSION = 1983714;
constexpr int IDD_MIX_TEX = 5121;

using Param = MixTexParam;
constexpr MapID MAIN = 0;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_MIX_TEX, {
    group(u"Mix parameters", {
        paramRow(Param::OPERATION),
        paramRow(Param::AMOUNT, {param(Param::TEXMAP_MIX_ON), param(Param::TEXMAP_MIX)}),
        param(Param::MIX_IN_SRGB),
    }),
    group(u"Top layer", {
        row({label(u"Input:"), param(Param::COLOR_TOP), param(Param::TEXMAP_TOP_ON), param(Param::TEXMAP_TOP)}),
        paramRow(Param::MULTIPLIER_TOP),
        paramRow(Param::OFFSET_TOP),
    }),
    group(u"Base layer", {
        row({label(u"Input:"), param(Param::COLOR_BOTTOM), param(Param::TEXMAP_BOTTOM_ON),
             param(Param::TEXMAP_BOTTOM)}),
        paramRow(Param::MULTIPLIER_BOTTOM),
        paramRow(Param::OFFSET_BOTTOM),
    }),
});

std::vector<ComboItem> operationItems() {
    const char16_t* const labels[MIX_OPERATION_COUNT] = {
        u"Add", u"Subtract", u"Multiply", u"Divide", u"Minimum (Darken)", u"Maximum (Lighten)", u"Mix", u"Gamma",
        u"Difference", u"Screen", u"Overlay", u"Color Dodge", u"Color Burn", u"Linear Burn",
        u"Linear Light (Add Sub)", u"Soft Light", u"Hard Light", u"Vivid Light", u"Pin Light", u"Hard Mix",
        u"Exclusion"};
    std::vector<ComboItem> items;
    for (int value = 0; value < MIX_OPERATION_COUNT; ++value) {
        items.push_back({labels[value], value});
    }
    return items;
}

const ParamRow PARAMS[] = {
    intParam(Param::OPERATION, u"mixOperation", int(MixOperation::ADD)).range(0, MIX_OPERATION_COUNT - 1).animatable()
        .comboBox(MAIN, operationItems()).caption(u"Mix Operation:"),
    floatParam(Param::AMOUNT, u"mixAmount", 1.f).range(0, 1).animatable().spinner(MAIN).caption(u"Mix amount:"),
    floatParam(Param::MULTIPLIER_TOP, u"multiplierTop", 1.f).localName(u"topLayerMultiplier").range(-100000, 100000)
        .animatable().spinner(MAIN).caption(u"Multiplier:"),
    floatParam(Param::MULTIPLIER_BOTTOM, u"scaleBottom", 1.f).localName(u"baseLayerMultiplier").range(-100000, 100000)
        .animatable().spinner(MAIN).caption(u"Multiplier:"),
    floatParam(Param::OFFSET_TOP, u"offsetTop", 0.f).localName(u"topLayerContrast").range(-10, 10).animatable()
        .spinner(MAIN).caption(u"Contrast:"),
    floatParam(Param::OFFSET_BOTTOM, u"offfsetBottom", 0.f).localName(u"baseLayerContrast").range(-100000, 100000)
        .animatable().spinner(MAIN).caption(u"Contrast:"),
    texmapParam(Param::TEXMAP_TOP, u"texmapTop").localName(u"topLayerTexmap").subObject(0).texmapButton(MAIN),
    texmapParam(Param::TEXMAP_BOTTOM, u"texmapBottom").localName(u"baseLayerTexmap").subObject(1).texmapButton(MAIN),
    texmapParam(Param::TEXMAP_MIX, u"texmapMix").localName(u"mixAmountTexmap").subObject(2).texmapButton(MAIN),
    colorParam(Param::COLOR_BOTTOM, u"colorBottom", {0.f, 0.f, 0.f}).localName(u"baseLayerColor").animatable()
        .colorSwatch(MAIN),
    colorParam(Param::COLOR_TOP, u"colorTop", {1.f, 1.f, 1.f}).localName(u"topLayercolor").animatable()
        .colorSwatch(MAIN),
    boolParam(Param::TEXMAP_MIX_ON, u"texmapMixOn", true).animatable().checkBox(MAIN).caption(u" "),
    boolParam(Param::TEXMAP_TOP_ON, u"texmapTopOn", true).animatable().checkBox(MAIN).caption(u" "),
    boolParam(Param::TEXMAP_BOTTOM_ON, u"texmapBottomOn", true).animatable().checkBox(MAIN).caption(u" "),
    boolParam(Param::MIX_IN_SRGB, u"mixInSRgb", true).animatable().checkBox(MAIN)
        .caption(u"Perform mixing in sRGB space")
        .tooltip(u"When enabled, this map operates in the sRGB color space, similar to popular 2D image editing "
                 u"software, making the results of advanced operations such as Screen and Overlay identical between "
                 u"Tamrix and these applications."),
};
// clang-format on

RegisteredClassDesc<MixTex> mixClass(MIX_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixMix", TEXMAP_CAT_COMP);
ParamBlockDesc2 mixBlock({.name = u"TamrixMixPb",
                          .localName = u"Paramblock mixture Texmap",
                          .classDesc = &mixClass,
                          .version = MIX_TEX_BLOCK_VERSION,
                          .rollouts = {{.id = MAIN, .dialogTemplate = IDD_MIX_TEX, .title = u"Tamrix Mixture Texmap"}}},
                         PARAMS);

} // namespace

} // namespace Tamrix
