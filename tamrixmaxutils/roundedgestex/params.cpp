#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/roundedgestex/roundedgestex.h"

#include <host/custcontrols.h>
#include <host/parammap.h>
#include <windows/dialogtemplate.h>

#include <optional>

namespace Tamrix {

namespace {

constexpr DWORD ROUND_EDGES_TEX_BLOCK_VERSION = 1983715;
/// The first version that was saved, and how far above it a version still counts as known.
constexpr DWORD FIRST_VERSION = 1983712;
constexpr DWORD KNOWN_VERSIONS = 103;
/// The one version whose maps were fast.
constexpr DWORD FAST_VERSION = 1983714;
constexpr int IDD_ROUND_EDGES_TEX = 6325;
constexpr int IDC_EXCLUDE_LIST = 6888;
constexpr int IDC_EXCLUDE_PICK = 6889;

using Param = RoundEdgesTexParam;
constexpr MapID MAIN = 0;

/// Maps from before the choice of algorithm get the one they were rendered with.
void convertOldRoundEdgesTex(IParamBlock2& block, DWORD savedVersion) {
    if (savedVersion - FIRST_VERSION > KNOWN_VERSIONS) {
        savedVersion = FIRST_VERSION;
    }
    if (savedVersion - FIRST_VERSION <= 2) {
        const RoundEdgesAlgorithm algorithm =
            savedVersion == FAST_VERSION ? RoundEdgesAlgorithm::FAST : RoundEdgesAlgorithm::PRECISE;
        block.SetValue(Param::ALGORITHM, 0, int(algorithm));
    }
}

/// Only the precise algorithm samples and leaves surfaces out.
class RoundEdgesDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool precise = values.is(Param::ALGORITHM, RoundEdgesAlgorithm::PRECISE);
        const bool bumps = values.isOn(Param::MAP_ON_ADDITIONAL);
        return {
            {{Param::SAMPLES, Param::LEGACY, Param::EXCLUDE_MODE}, precise},
            {{Param::MAP_ADDITIONAL_BUMP, Param::MAP_STRENGTH_ADDITIONAL}, bumps},
        };
    }

    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        exclusion.emplace(dialog, IDC_EXCLUDE_LIST, IDC_EXCLUDE_PICK, block, Param::EXCLUDE_LIST, Param::INCLUDE_MOD,
                          Utils::PickModeButton::Mode::ADD_SELECTION);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { exclusion.reset(); }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        if (exclusion) {
            exclusion->updateCaption();
            exclusion->setEnabled(block->GetInt(Param::ALGORITHM, t) == int(RoundEdgesAlgorithm::PRECISE) &&
                                  block->GetInt(Param::EXCLUDE_MODE, t) == int(RoundEdgesExcludeMode::LIST));
        }
    }

    void onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (exclusion) {
            exclusion->onCommand(command);
        }
    }

    std::optional<Utils::IncludeExcludeButtons> exclusion;
};

RoundEdgesDlgProc roundEdgesProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_ROUND_EDGES_TEX, {
    group(u"Rounded edges", {
        paramRow(Param::RADIUS, {param(Param::MAP_RADIUS), param(Param::MAP_ON_RADIUS)}),
        group(u"Mode", {
            row({param(Param::ALGORITHM, int(RoundEdgesAlgorithm::PRECISE)),
                 param(Param::ALGORITHM, int(RoundEdgesAlgorithm::FAST))}),
            paragraph(0, u"NOTE: Rounded corners can blend separate objects and mesh elements only in precise mode.",
                      2),
        }),
        row({label(u"Samples:"), param(Param::SAMPLES), param(Param::LEGACY)}),
    }),
    group(u"Effect includes/excludes", {
        param(Param::EXCLUDE_MODE, int(RoundEdgesExcludeMode::NONE)),
        param(Param::EXCLUDE_MODE, int(RoundEdgesExcludeMode::SAME_OBJECT)),
        param(Param::EXCLUDE_MODE, int(RoundEdgesExcludeMode::SAME_MATERIAL)),
        row({param(Param::EXCLUDE_MODE, int(RoundEdgesExcludeMode::LIST)),
             joined({custButton(IDC_EXCLUDE_LIST, u"[Include/exclude...]").fills(), smallButton(IDC_EXCLUDE_PICK, u"+")})}),
    }),
    group(u"Additional bump mapping", {
        row({param(Param::MAP_STRENGTH_ADDITIONAL), param(Param::MAP_ADDITIONAL_BUMP), param(Param::MAP_ON_ADDITIONAL)}),
    }),
});

const ParamRow PARAMS[] = {
    texmapParam(Param::MAP_RADIUS, u"mapRadius").localName(u"Radius texmap").subObject(1).texmapButton(MAIN, 6287),
    texmapParam(Param::MAP_ADDITIONAL_BUMP, u"mapAdditionalBump").localName(u"Additional bump map").subObject(0)
        .texmapButton(MAIN, 6309),
    worldParam(Param::RADIUS, u"radius", 1.f).localName(u"Radius of the effect").range(0.000001, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6285, 6286).caption(u"Radius:"),
    intParam(Param::SAMPLES, u"samples", 10).localName(u"Number of samples to take").range(1, 99).animatable()
        .spinner(MAIN, 6883, 6884).caption(u"Samples:"),
    boolParam(Param::MAP_ON_RADIUS, u"mapOnRadius", true).localName(u"Radius texmap enabled").animatable()
        .checkBox(MAIN, 6288).caption(u" "),
    boolParam(Param::MAP_ON_ADDITIONAL, u"mapOnAdditional", true).localName(u"Additional bump map enabled")
        .animatable().checkBox(MAIN, 6324).caption(u" "),
    floatParam(Param::MAP_STRENGTH_ADDITIONAL, u"mapStrengthAdditional", 1.f)
        .localName(u"Strength of the additional bump map").range(-999, 999).animatable().spinner(MAIN, 6311, 6313),
    boolParam(Param::INCLUDE_MOD, u"includeMod").animatable().resetDefault(),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table(),
    intParam(Param::EXCLUDE_MODE, u"excludeMode").localName(u"effectExclude").range(0, 3).animatable()
        .radioButtons(MAIN, {{6887, u"No excludes", int(RoundEdgesExcludeMode::NONE)},
                             {6881, u"Same object only", int(RoundEdgesExcludeMode::SAME_OBJECT)},
                             {6886, u"Use exclude list:", int(RoundEdgesExcludeMode::LIST)},
                             {6882, u"Same material only", int(RoundEdgesExcludeMode::SAME_MATERIAL)}})
        .tooltip(u"Different ways for how to limit the effect.\n\n-\"No excludes\" - all nearby objects cause "
                 u"curvature of edges.\n-\"Same object only\" - only the same object will cause curvature.\n-\"Same "
                 u"material only\" - only objects with the same material will cause curvature.\n-\"Use exclude list\" "
                 u"excludes particular objects from curving the edges."),
    boolParam(Param::LEGACY, u"legacy").localName(u"Enable legacy (version 1.5) behavior").animatable()
        .checkBox(MAIN, 6885).caption(u"Legacy (version 1.5) behavior")
        .tooltip(u"When enabled, old behavior from Tamrix 1.5 and older versions is used. While this generally "
                 u"creates inferior results, it helps to preserve look of old scenes opened in Tamrix 1.6+.\n\nNote "
                 u"that this legacy mode does not activate itself automatically and must be manually enabled. This is "
                 u"possible for all shaders in scene at once using the Tamrix Converter."),
    intParam(Param::ALGORITHM, u"algorithm").localName(u"Computation algorithm").range(0, 1).animatable()
        .radioButtons(MAIN, {{6891, u"Precise", int(RoundEdgesAlgorithm::PRECISE)},
                             {6890, u"Fast", int(RoundEdgesAlgorithm::FAST)}})
        .tooltip(u"Precise mode blends intersections of separate objects and/or mesh elements correctly, but is "
                 u"generally slower.\n\nFast mode works significantly faster with no noise, but works only on the same "
                 u"mesh element, and therefore requires clean geometry."),
};
// clang-format on

RegisteredClassDesc<RoundEdgesTex> roundEdgesClass(ROUND_EDGES_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixRoundEdges",
                                                   TEXMAP_CAT_3D);
ParamBlockDesc2 roundEdgesBlock({.name = u"RoundEdgesTex",
                                 .localName = u"Round Edges Texmap paramblock",
                                 .classDesc = &roundEdgesClass,
                                 .version = ROUND_EDGES_TEX_BLOCK_VERSION,
                                 .rollouts = {{.id = MAIN,
                                               .dialogTemplate = IDD_ROUND_EDGES_TEX,
                                               .title = u"Tamrix Round Edges Texmap",
                                               .proc = &roundEdgesProc}}},
                                PARAMS);

} // namespace

IOResult RoundEdgesTex::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldRoundEdgesTex);
    return TexmapTemplate::Load(load);
}

} // namespace Tamrix
