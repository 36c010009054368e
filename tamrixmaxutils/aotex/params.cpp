#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxutils/aotex/aotex.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/postload.h"

#include <host/custcontrols.h>
#include <host/parammap.h>
#include <windows/dialogtemplate.h>

#include <optional>

namespace Tamrix {

namespace {

constexpr DWORD AO_TEX_BLOCK_VERSION = 1983713;
/// Versions up to this far above ours are of the same meaning.
constexpr DWORD KNOWN_NEWER_VERSIONS = 100;
constexpr int IDD_AO_TEX = 5579;
constexpr int IDC_EXCLUDE_LIST = 5092;
constexpr int IDC_EXCLUDE_PICK = 6210;

using Param = AoTexParam;
constexpr MapID MAIN = 0;

/// Scenes from before the normal mode had a switch for the inside.
void convertOldAoTex(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion - AO_TEX_BLOCK_VERSION > KNOWN_NEWER_VERSIONS) {
        block.SetValue(Param::NORMAL_MODE, 0, block.GetInt(Param::OLD_INSIDE, 0) ? 1 : 0);
    }
}

/// Keeps the include/exclude buttons while the rollout is open.
class AoTexDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        exclusion.emplace(dialog, IDC_EXCLUDE_LIST, IDC_EXCLUDE_PICK, block, Param::EXCLUDE_LIST, Param::INCLUDE_MOD,
                          Utils::PickModeButton::Mode::ADD_SELECTION);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { exclusion.reset(); }

    void onPaint(TimeValue, IParamBlock2*, HWND) override {
        if (exclusion) {
            exclusion->updateCaption();
        }
    }

    void onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (exclusion) {
            exclusion->onCommand(command);
        }
    }

    std::optional<Utils::IncludeExcludeButtons> exclusion;
};

AoTexDlgProc aoProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_AO_TEX, {
    paramRow(Param::COLOR_OCCLUDED, {param(Param::TEXMAP_OCCLUDED), param(Param::TEXMAP_OCCLUDED_ON)}),
    paramRow(Param::COLOR_UNOCCLUDED, {param(Param::TEXMAP_UNOCCLUDED), param(Param::TEXMAP_UNOCCLUDED_ON)}),
    paramRow(Param::MAX_DISTANCE, {param(Param::TEXMAP_DISTANCE), param(Param::TEXMAP_DISTANCE_ON)}),
    row({label(u"Color spread:"), param(Param::COLOR_SPREAD), label(u"Max samples:"), param(Param::SAMPLES_COUNT)}),
    paramRow(Param::NORMAL_MODE),
    paramRow(Param::RAY_DIRECTIONALITY),
    paramRow(Param::DIRECTION_OFFSETS),
    group(u"Excludes", {
        param(Param::EXCLUDE_MODE, int(AoExcludeMode::NONE)),
        row({param(Param::EXCLUDE_MODE, int(AoExcludeMode::LIST)),
             joined({custButton(IDC_EXCLUDE_LIST, u"[Include/exclude...]").fills(), smallButton(IDC_EXCLUDE_PICK, u"+")})}),
        param(Param::EXCLUDE_MODE, int(AoExcludeMode::ONLY_OTHERS)),
        param(Param::EXCLUDE_MODE, int(AoExcludeMode::ONLY_SAME)),
    }),
});

const ParamRow PARAMS[] = {
    alphaColorParam(Param::COLOR_OCCLUDED, u"colorOccluded", {0.f, 0.f, 0.f, 1.f}).animatable()
        .colorSwatch(MAIN, 5088).caption(u"Occluded color:"),
    alphaColorParam(Param::COLOR_UNOCCLUDED, u"colorUnoccluded", {1.f, 1.f, 1.f, 1.f}).animatable()
        .colorSwatch(MAIN, 5090).caption(u"Unoccluded color:"),
    intParam(Param::SAMPLES_COUNT, u"samplesCount", 12).localName(u"maxSamples").range(4, 999).animatable()
        .spinner(MAIN, 5109, 5111).caption(u"Max samples:")
        .tooltip(u"How many samples to use. Higher values will render slower, but will produce clean results faster. "
                 u"Even low values will eventually converge to a clean image."),
    worldParam(Param::MAX_DISTANCE, u"maxDistance", 100.f).range(0.0001, 10000000).animatable()
        .spinner(MAIN, 5105, 5107).caption(u"Max distance:")
        .tooltip(u"Limits the maximum distance a ray travels before it is assumed to have left the scene. Low values "
                 u"make it possible to use AO even in closed environments."),
    floatParam(Param::RAY_DIRECTIONALITY, u"rayDirectionality").range(0, 1).animatable().spinner(MAIN, 5096, 5098)
        .caption(u"Ray directionality:")
        .tooltip(u"How strongly the tested rays will be concentrated around the normal. With a low value, all "
                 u"directions will be considered equally. Increasing the value causes the shader to be more dependent "
                 u"on whether the direction directly above the surface is occluded or not."),
    floatParam(Param::COLOR_SPREAD, u"colorSpread").range(-1, 1).animatable().spinner(MAIN, 5100, 5102)
        .caption(u"Color spread:")
        .tooltip(u"Changes how rapidly the occluded color replaces the un-occluded one when increasing the "
                 u"occlusion."),
    obsoleteParam(Param::OLD_INSIDE, TYPE_BOOL).animatable().invisible(),
    texmapParam(Param::TEXMAP_OCCLUDED, u"texmapOccluded").subObject(0).texmapButton(MAIN, 5113),
    texmapParam(Param::TEXMAP_UNOCCLUDED, u"texmapUnoccluded").subObject(1).texmapButton(MAIN, 5115),
    texmapParam(Param::TEXMAP_DISTANCE, u"texmapDistance").localName(u"texmapMaxDistance").subObject(2)
        .texmapButton(MAIN, 5116),
    boolParam(Param::INCLUDE_MOD, u"includeMod").localName(u"excludeIncludeMode").animatable().resetDefault(),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table(),
    intParam(Param::EXCLUDE_MODE, u"excludeMode").localName(u"excludesMode").range(0, 3).animatable()
        .radioButtons(MAIN, {{5094, u"No excludes", int(AoExcludeMode::NONE)},
                             {5117, u"Use exclude list:", int(AoExcludeMode::LIST)},
                             {5119, u"Only other objects occlude", int(AoExcludeMode::ONLY_OTHERS)},
                             {5118, u"Only the same object occludes", int(AoExcludeMode::ONLY_SAME)}})
        .tooltip(u"Different ways to limit the effect.\n\n-\"None\" calculates full occlusion.\n-\"Use exclude list\" "
                 u"excludes particular selected objects.\n-\"Only the same object occludes\" calculates the occlusion "
                 u"only using the same object, completely ignoring all neighbouring objects.\n-\"Only other objects "
                 u"occlude\" is the exact opposite of the previous one."),
    boolParam(Param::TEXMAP_OCCLUDED_ON, u"texmapOccludedOn", true).animatable().checkBox(MAIN, 5783).caption(u" "),
    boolParam(Param::TEXMAP_UNOCCLUDED_ON, u"texmapUnoccludedOn", true).animatable().checkBox(MAIN, 5782)
        .caption(u" "),
    boolParam(Param::TEXMAP_DISTANCE_ON, u"texmapDistanceOn", true).localName(u"texmapMaxDistanceOn").animatable()
        .checkBox(MAIN, 5781).caption(u" "),
    point3Param(Param::DIRECTION_OFFSETS, u"directionOffsets").range(-10, 10).animatable()
        .spinners(MAIN, {5962, 5964, 5966, 5968, 5970, 5972}).caption(u"Direction offsets:")
        .tooltip(u"Offsets the generated rays in either of the world XYZ axes. This is useful e.g. when simulating "
                 u"wear from leaking water."),
    intParam(Param::NORMAL_MODE, u"normalMode").localName(u"Normal orientation mode").range(0, 2).animatable()
        .comboBox(MAIN, 6106, {{u"Outside", 0}, {u"Inside", 1}, {u"Outside + Inside", 2}}).caption(u"Calculate from:")
        .tooltip(u"Controls where the occlusion is sampled:\n\n-'Outside' will only consider occlusion above the "
                 u"normal (outside the object) - this typically creates occlusion by other objects nearby.\n\n"
                 u"-'Inside' will only consider occlusion below the normal (inside the object) - this typically "
                 u"creates occlusion on object edges.\n\n-'Outside + Inside' calculates both modes at once."),
};
// clang-format on

RegisteredClassDesc<AoTex> aoClass(AO_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixAO", TEXMAP_CAT_3D);
ParamBlockDesc2 aoBlock({.name = u"TamrixAoPb",
                         .localName = u"AO paramblock",
                         .classDesc = &aoClass,
                         .version = AO_TEX_BLOCK_VERSION,
                         .rollouts = {{.id = MAIN,
                                       .dialogTemplate = IDD_AO_TEX,
                                       .title = u"Tamrix Ambient Occlusion Texmap",
                                       .proc = &aoProc}}},
                        PARAMS);

} // namespace

IOResult AoTex::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldAoTex);
    return TexmapTemplate::Load(load);
}

} // namespace Tamrix
