#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/bumpconvertertex/bumpconvertertex.h"
#include "tamrixmaxutils/framework/classdescs.h"

namespace Tamrix {

namespace {

constexpr DWORD BUMP_CONVERTER_TEX_BLOCK_VERSION = 20170606;

using Param = BumpConverterTexParam;
constexpr MapID MAIN = 0;

// clang-format off
const ParamRow PARAMS[] = {
    texmapParam(Param::INPUT, u"input").subObject(0).texmapButton(MAIN).caption(u"Input:"),
    floatParam(Param::STRENGTH, u"strength", 1.f).localName(u"multiplier").range(-100, 100).animatable()
        .spinner(MAIN).caption(u"Strength:")
        .tooltip(u"Provides easy access to Bump Map Strength without having to modify it in the Maps section of the "
                 u"material."),
    floatParam(Param::BLUR, u"blur", 1.f).range(0.01, 100).animatable().spinner(MAIN).caption(u"Blurring:")
        .tooltip(u"Changes the radius from which the bump is computed, which controls how much is the map visually "
                 u"blurred. Note that high values (of 3 or above) may cause 'ghosting' in the result."),
};
// clang-format on

RegisteredClassDesc<BumpConverterTex> bumpConverterClass(BUMP_CONVERTER_TEX_CLASS_ID, TEXMAP_CLASS_ID,
                                                         u"TamrixBumpConverter", TEXMAP_CAT_2D);
ParamBlockDesc2 bumpConverterBlock(
    {.name = u"TamrixBumpConverterPb",
     .localName = u"Paramblock BumpConverter Texmap",
     .classDesc = &bumpConverterClass,
     .version = BUMP_CONVERTER_TEX_BLOCK_VERSION,
     .rollouts = {{.id = MAIN, .title = u"Tamrix BumpConverter Texmap", .proc = Utils::emptyDlgProc()}}},
    PARAMS);

} // namespace

} // namespace Tamrix
