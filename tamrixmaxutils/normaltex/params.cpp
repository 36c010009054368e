#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/normaltex/normaltex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

constexpr DWORD NORMAL_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_NORMAL_TEX = 5132;
enum { IDC_GAMMA_WARNING = 1001 };

using Param = NormalTexParam;
constexpr MapID MAIN = 0;

/// Changes of the input or of its gamma have the rollout check the gamma again; the warning itself is computed.
class NormalPBAccessor final : public PBAccessor {
public:
    void Get(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t,
             Interval&) override {
        if (id == Param::GAMMA_WARNING) {
            value.i = Utils::checkNormalMapGamma(static_cast<NormalTex*>(owner), t);
        }
    }

    void Set(PB2Value&, ReferenceMaker* const owner, ParamID, int, TimeValue) override {
        auto* const map = static_cast<NormalTex*>(owner);
        map->requestGammaCheck();
        map->GetParamBlock(0)->GetDesc()->InvalidateUI();
    }
};

NormalPBAccessor normalAccessor;

/// Shows the gamma warning while the input's gamma looks wrong.
class NormalTexDlgProx final : public DlgProcBase {
    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        auto* const map = static_cast<NormalTex*>(block->GetOwner());
        const HWND warning = GetDlgItem(dialog, IDC_GAMMA_WARNING);
        const bool shows = map->showsGammaWarning(t);
        if (bool(IsWindowVisible(warning)) != shows) {
            ShowWindow(warning, shows ? SW_SHOW : SW_HIDE);
        }
    }
};

NormalTexDlgProx normalProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_NORMAL_TEX, {
    paramRow(Param::NORMAL_MAP),
    paramRow(Param::MULTIPLIER),
    param(Param::ADD_GAMMA),
    paragraph(IDC_GAMMA_WARNING, u"WARNING: the input image used is probably loaded with incorrect gamma - normal map "
                                 u"textures must be loaded with gamma overriden to 1.0, or the \"Add gamma\" option "
                                 u"must be checked.", 4),
    group(u"RGB channels manipulation", {param(Param::FLIP_RED), param(Param::FLIP_GREEN),
                                         param(Param::SWAP_RED_GREEN)}),
    group(u"Additional bump mapping", {row({param(Param::ADDITIONAL_BUMP_ON), param(Param::ADDITIONAL_BUMP),
                                            param(Param::ADDITIONAL_BUMP_STRENGTH)})}),
});

const ParamRow PARAMS[] = {
    floatParam(Param::MULTIPLIER, u"multiplier", 1.f).localName(u"strengthMult").range(-999, 999).animatable()
        .spinner(MAIN).caption(u"Strength mult:"),
    texmapParam(Param::NORMAL_MAP, u"normalMap").localName(u"inputImage").subObject(0).accessor(&normalAccessor)
        .texmapButton(MAIN).caption(u"Input image:"),
    boolParam(Param::ADD_GAMMA, u"addGamma").localName(u"addGammaToInput").animatable().accessor(&normalAccessor)
        .checkBox(MAIN).caption(u"Add gamma to input")
        .tooltip(u"When enabled, adds sRGB gamma back to the linear input image.\n\nTextures are usually loaded "
                 u"without gamma to get correct results in other slots, but normal maps are an exception - they MUST "
                 u"be loaded with gamma, otherwise they will display incorrectly. You need to either override their "
                 u"input gamma to 1.0, or tick this checkbox."),
    boolParam(Param::FLIP_RED, u"flipRed").animatable().checkBox(MAIN).caption(u"Flip red (X)"),
    boolParam(Param::FLIP_GREEN, u"flipGreen").animatable().checkBox(MAIN).caption(u"Flip green (Y)"),
    boolParam(Param::SWAP_RED_GREEN, u"swapRedGreen").animatable().checkBox(MAIN).caption(u"Swap red and green"),
    boolParam(Param::GAMMA_WARNING, u"gammaWarning").localName(u"gammaWarningDisplayed").animatable().transient()
        .accessor(&normalAccessor),
    texmapParam(Param::ADDITIONAL_BUMP, u"additionalBump").localName(u"additionalBumpTexmap").subObject(1)
        .texmapButton(MAIN),
    boolParam(Param::ADDITIONAL_BUMP_ON, u"additionalBumpOn", true).animatable().checkBox(MAIN).caption(u" "),
    floatParam(Param::ADDITIONAL_BUMP_STRENGTH, u"additionalBumpStrength", 1.f).range(-999, 999).animatable()
        .spinner(MAIN),
};
// clang-format on

RegisteredClassDesc<NormalTex> normalClass(NORMAL_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixNormal", TEXMAP_CAT_2D);
ParamBlockDesc2 normalBlock({.name = u"TamrixNormalPb",
                             .localName = u"ParamBlock TamrixNormal",
                             .classDesc = &normalClass,
                             .version = NORMAL_TEX_BLOCK_VERSION,
                             .rollouts = {{.id = MAIN,
                                           .dialogTemplate = IDD_NORMAL_TEX,
                                           .title = u"Tamrix Normal Texmap",
                                           .proc = &normalProc}}},
                            PARAMS);

} // namespace

} // namespace Tamrix
