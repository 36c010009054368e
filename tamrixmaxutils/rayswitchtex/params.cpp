#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/rayswitchtex/rayswitchtex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD RAY_SWITCH_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_RAY_SWITCH_TEX = 5133;

using Param = RaySwitchTexParam;
constexpr MapID MAIN = 0;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_RAY_SWITCH_TEX, {
    label(u"Different colors/textures will be used for different ray types:"),
    paramRow(Param::GI_COLOR, {param(Param::GI_TEXMAP)}),
    paramRow(Param::REFLECT_COLOR, {param(Param::REFLECT_TEXMAP)}),
    paramRow(Param::REFRACT_COLOR, {param(Param::REFRACT_TEXMAP)}),
    paramRow(Param::DIRECT_COLOR, {param(Param::DIRECT_TEXMAP)}),
});

const ParamRow PARAMS[] = {
    colorParam(Param::GI_COLOR, u"giColor").localName(u"globalIlluminationColor").animatable().colorSwatch(MAIN)
        .caption(u"Global illumination:"),
    colorParam(Param::REFLECT_COLOR, u"reflectColor").animatable().colorSwatch(MAIN).caption(u"Reflect:"),
    colorParam(Param::REFRACT_COLOR, u"refractColor").animatable().colorSwatch(MAIN).caption(u"Refract:"),
    colorParam(Param::DIRECT_COLOR, u"directColor").localName(u"directVisibilityColor").animatable()
        .colorSwatch(MAIN).caption(u"Direct visibility:"),
    texmapParam(Param::GI_TEXMAP, u"giTexmap").localName(u"globalIlluminationTexmap").subObject(0).texmapButton(MAIN),
    texmapParam(Param::REFLECT_TEXMAP, u"reflectTexmap").subObject(1).texmapButton(MAIN),
    texmapParam(Param::REFRACT_TEXMAP, u"refractTexmap").subObject(2).texmapButton(MAIN),
    texmapParam(Param::DIRECT_TEXMAP, u"directTexmap").localName(u"directVisibilityTexmap").subObject(3)
        .texmapButton(MAIN),
};
// clang-format on

// The switching maps keep the name of the compositor category as their category, not the host's text for it.
RegisteredClassDesc<RaySwitchTex> raySwitchClass(RAY_SWITCH_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixRaySwitch",
                                                 u"TEXMAP_CAT_COMP");
ParamBlockDesc2 raySwitchBlock({.name = u"RaySwitchTexPb",
                                .localName = u"RayswitchPb",
                                .classDesc = &raySwitchClass,
                                .version = RAY_SWITCH_TEX_BLOCK_VERSION,
                                .rollouts = {{.id = MAIN,
                                              .dialogTemplate = IDD_RAY_SWITCH_TEX,
                                              .title = u"Tamrix Ray Switcher Texmap",
                                              .proc = Utils::emptyDlgProc()}}},
                               PARAMS);

} // namespace

} // namespace Tamrix
