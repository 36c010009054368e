#include "tamrixmaxshared/contract/hairmod.h"

#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/modifiertemplate.h"

namespace Tamrix {

namespace {

constexpr DWORD HAIR_MOD_BLOCK_VERSION = 20170722;

class HairMod final : public ModifierTemplate<PluginTraits<HairMod, Modifier>> {
public:
    using ModifierTemplate::ModifierTemplate;

    ChannelMask ChannelsUsed() override { return 0; }
    ChannelMask ChannelsChanged() override { return 0; }
    Class_ID InputType() override { return defObjectClassID; }
};

constexpr MapID MAIN = 0;

// clang-format off
const ParamRow HAIR_MOD_PARAMS[] = {
    boolParam(HairModParam::RENDER_AS_PLANES, u"renderAsPlanes", true).animatable().localName(u"Render as planes")
        .checkBox(MAIN)
        .tooltip(u"When enabled, hairs are rendered as planes facing camera with finite subdivision steps. When off, "
                 u"hairs are rendered as proper cylinders with infinite subdivision steps (infinitely smooth "
                 u"subdivision). While the planes are much faster to render, they are not suitable for closeups.\n\n"
                 u"Unchecking this can give better results in closeups with slower rendering speed."),
};
// clang-format on

RegisteredClassDesc<HairMod> hairModClass(HAIR_MOD_CLASS_ID, OSM_CLASS_ID, u"TamrixHairMod");

ParamBlockDesc2
    hairModBlock({.name = u"HairModPb",
                  .localName = u"Hair modifier PB",
                  .classDesc = &hairModClass,
                  .version = HAIR_MOD_BLOCK_VERSION,
                  .rollouts = {{.id = MAIN, .title = u"Tamrix Hair Modifier", .proc = Utils::emptyDlgProc()}}},
                 HAIR_MOD_PARAMS);

} // namespace

} // namespace Tamrix
