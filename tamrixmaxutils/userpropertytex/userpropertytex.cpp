#include "tamrixmaxutils/userpropertytex/userpropertytex.h"

#include "tamrixmaxshared/contract/instancedata.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <engine/shadecontext.h>
#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD USER_PROPERTY_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_USER_PROPERTY_TEX = 5135;

using Param = UserPropertyTexParam;
constexpr MapID MAIN = 0;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_USER_PROPERTY_TEX, {
    otherParams(),
    label(u"Displays a color defined in node object properties. Recognizes these formats:"),
    label(u"name = R G B"),
    label(u"name = R, G, B"),
    label(u"name = monovalue"),
});

const char16_t* const DEFAULT_TOOLTIP = u"Default value, substituted when no user property is found on a node.";

const ParamRow PARAMS[] = {
    stringParam(Param::NAME, u"name").localName(u"Name of property to display").animatable().editBox(MAIN)
        .caption(u"Attribute name:").tooltip(u"Name of user property to display. It is case-insensitive."),
    colorParam(Param::DEFAULT_COLOR, u"defaultColor", {1.f, 0.f, 0.f})
        .localName(u"Default color, for when no property is found on an object").animatable().colorSwatch(MAIN)
        .caption(u"Default (color):").tooltip(DEFAULT_TOOLTIP),
    floatParam(Param::DEFAULT_MONO, u"defaultMono", 0.f)
        .localName(u"Default mono value, for when no property is found on an object")
        .range(0, std::numeric_limits<float>::max()).animatable().spinner(MAIN).caption(u"Default (mono):")
        .tooltip(DEFAULT_TOOLTIP),
};
// clang-format on

RegisteredClassDesc<UserPropertyTex> userPropertyClass(USER_PROPERTY_TEX_CLASS_ID, TEXMAP_CLASS_ID,
                                                       u"TamrixUserProperty", TEXMAP_CAT_COMP);
ParamBlockDesc2 userPropertyBlock({.name = u"TamrixUserPropertyTexPb",
                                   .localName = u"UserPropertyTex paramblock",
                                   .classDesc = &userPropertyClass,
                                   .version = USER_PROPERTY_TEX_BLOCK_VERSION,
                                   .rollouts = {{.id = MAIN,
                                                 .dialogTemplate = IDD_USER_PROPERTY_TEX,
                                                 .title = u"Tamrix User Property Texmap",
                                                 .proc = Utils::emptyDlgProc()}}},
                                  PARAMS);

} // namespace

void UserPropertyTex::updateImpl(const TimeValue t, Interval& /*valid*/) {
    const Color color = pblock->GetColor(Param::DEFAULT_COLOR, t);
    defaultColor = AColor(color.r, color.g, color.b, 1.f);
    defaultMono = pblock->GetFloat(Param::DEFAULT_MONO, t);
    const MCHAR* const text = pblock->GetStr(Param::NAME, t);
    name = text ? String(text).trimmed().toLowerCaseCopy() : String();
}

const Rgb* UserPropertyTex::find(ShadeContext& context) const {
    const IShadeContext* const engine = getEngineContext(context);
    const auto* const instance = engine ? dynamic_cast<const IMaxInstanceData*>(engine->getInstanceData()) : nullptr;
    return instance ? instance->findUserProperty(name) : nullptr;
}

AColor UserPropertyTex::EvalColor(ShadeContext& context) {
    const Rgb* const value = find(context);
    return value ? AColor(value->r, value->g, value->b, 1.f) : defaultColor;
}

float UserPropertyTex::EvalMono(ShadeContext& context) {
    const Rgb* const value = find(context);
    return meanOfThirds(value ? *value : Rgb(defaultMono));
}

} // namespace Tamrix
