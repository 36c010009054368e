#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/tonemapcontroltex/tonemapcontroltex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD TONEMAP_CONTROL_TEX_BLOCK_VERSION = 20171218;
constexpr int IDD_TONEMAP_CONTROL_TEX = 5112;

using Param = TonemapControlTexParam;
constexpr MapID MAIN = 0;

/// Has nothing to add to what every rollout does.
class TonemapControlTexDlgProc final : public DlgProcBase {};
TonemapControlTexDlgProc tonemapControlProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_TONEMAP_CONTROL_TEX, {
    paramRow(Param::INPUT_TEXMAP),
    group(u"Affect by Tamrix VFB postprocessing", {
        row({param(Param::EXPOSURE_AFFECTED), param(Param::TONE_MAPPING_AFFECTED), param(Param::LUT_AFFECTED)}),
    }),
    paragraph(0, u"Warning: removing tonemapping does not work with non-monotonic operators: some LUTs, some values "
                 u"of filmic mapping, or 0.0 contrast.", 3),
    paragraph(0, u"It also does not support changing tone mapping after render has started - restarting render is "
                 u"necessary.", 2),
});

const ParamRow PARAMS[] = {
    texmapParam(Param::INPUT_TEXMAP, u"inputTexmap").subObject(0).texmapButton(MAIN).caption(u"Input:"),
    boolParam(Param::EXPOSURE_AFFECTED, u"exposureAffected", true).animatable().checkBox(MAIN).caption(u"Exposure"),
    boolParam(Param::LUT_AFFECTED, u"lutAffected", true).animatable().checkBox(MAIN).caption(u"LUT"),
    boolParam(Param::TONE_MAPPING_AFFECTED, u"toneMappingAffected", true).animatable().checkBox(MAIN)
        .caption(u"Tone mapping"),
};
// clang-format on

RegisteredClassDesc<TonemapControlTex> tonemapControlClass(TONEMAP_CONTROL_TEX_CLASS_ID, TEXMAP_CLASS_ID,
                                                           u"TamrixTonemapControl", TEXMAP_CAT_COLMOD);
ParamBlockDesc2 tonemapControlBlock({.name = u"TamrixTonemapControlTex",
                                     .localName = u"Tamrix Tonemap Control Texmap Paramblock",
                                     .classDesc = &tonemapControlClass,
                                     .version = TONEMAP_CONTROL_TEX_BLOCK_VERSION,
                                     .rollouts = {{.id = MAIN,
                                                   .dialogTemplate = IDD_TONEMAP_CONTROL_TEX,
                                                   .title = u"Tamrix Tonemap Control Texmap",
                                                   .proc = &tonemapControlProc}}},
                                    PARAMS);

} // namespace

} // namespace Tamrix
