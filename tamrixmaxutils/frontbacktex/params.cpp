#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/frontbacktex/frontbacktex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD FRONT_BACK_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_FRONT_BACK_TEX = 5134;

using Param = FrontBackTexParam;
constexpr MapID MAIN = 0;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_FRONT_BACK_TEX, {
    group(u"Front face side", {row({param(Param::FRONT_COLOR), param(Param::FRONT_TEXMAP_ON), param(Param::FRONT_TEXMAP)})}),
    group(u"Back face side", {row({param(Param::BACK_COLOR), param(Param::BACK_TEXMAP_ON), param(Param::BACK_TEXMAP)})}),
});

const ParamRow PARAMS[] = {
    colorParam(Param::FRONT_COLOR, u"frontColor", {0.7f, 0.3f, 0.3f}).localName(u"frontFaceSideColor").animatable()
        .colorSwatch(MAIN),
    colorParam(Param::BACK_COLOR, u"backColor", {0.3f, 0.7f, 0.3f}).localName(u"backFaceSideColor").animatable()
        .colorSwatch(MAIN),
    boolParam(Param::FRONT_TEXMAP_ON, u"frontTexmapOn", true).localName(u"frontFaceSideTexmapOn").animatable()
        .checkBox(MAIN).caption(u" "),
    boolParam(Param::BACK_TEXMAP_ON, u"backTexmapOn", true).localName(u"backFacdeSideTexmapOn").animatable()
        .checkBox(MAIN).caption(u" "),
    texmapParam(Param::FRONT_TEXMAP, u"frontTexmap").localName(u"frontFaceSideTexmap").subObject(0)
        .texmapButton(MAIN),
    texmapParam(Param::BACK_TEXMAP, u"backTexmap").localName(u"backFaceSideTexmap").subObject(1).texmapButton(MAIN),
};
// clang-format on

// The switching maps keep the name of the compositor category as their category, not the host's text for it.
RegisteredClassDesc<FrontBackTex> frontBackClass(FRONT_BACK_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixFrontBack",
                                                 u"TEXMAP_CAT_COMP");
ParamBlockDesc2 frontBackBlock({.name = u"TamrixFrontBackPb",
                                .localName = u"FrontBackMapCD",
                                .classDesc = &frontBackClass,
                                .version = FRONT_BACK_TEX_BLOCK_VERSION,
                                .rollouts = {{.id = MAIN,
                                              .dialogTemplate = IDD_FRONT_BACK_TEX,
                                              .title = u"Tamrix Front/Back Texmap",
                                              .proc = Utils::emptyDlgProc()}}},
                               PARAMS);

} // namespace

} // namespace Tamrix
