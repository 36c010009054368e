#include "tamrixmaxutils/shadows/shadows.h"

#include "tamrixlib/math/scalar.h"
#include "tamrixmaxshared/contract/shadows.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"

namespace Tamrix {
namespace {

constexpr DWORD SHADOWS_BLOCK_VERSION = 1983712;

constexpr MapID MAIN = 0;
constexpr int IDD_SHADOWS = 5602;
constexpr const MCHAR* TITLE = u"Tamrix Shadows";

/// Its place among the rollouts of a light.
constexpr int ROLLOUT_CATEGORY = 4000;

const DialogResource SHADOWS_DIALOG(IDD_SHADOWS, {Dlg::otherParams()});

// clang-format off
const ParamRow SHADOWS_PARAMS[] = {
    boolParam(ShadowsParam::AREA_SHADOWS, u"areaShadows").localName(u"useAreaShadows").animatable()
        .checkBox(MAIN, 5399).caption(u"Use area (soft) shadows")
        .tooltip(u"Enables fake area shadows, simulating a sphere emitter. They take longer to compute, but produce a "
                 u"more plausible visual effect."),
    worldParam(ShadowsParam::AREA_RADIUS, u"areaRadius", 10.f).range(0.0001, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 5402, 5403).caption(u"Area radius:"),
    intParam(ShadowsParam::SAMPLES, u"samples", 10).localName(u"areaSamples").range(1, 999).animatable()
        .spinner(MAIN, 5400, 5401).caption(u"Area samples:")
        .tooltip(u"How many samples to use when area shadows are turned on. Higher values take longer to compute, but "
                 u"produce cleaner shadow boundaries."),
};
// clang-format on

RegisteredClassDesc<Shadows> shadowsClass(SHADOWS_CLASS_ID, SHADOW_TYPE_CLASS_ID, u"TamrixShadows");

ParamBlockDesc2 shadowsBlock({.name = u"TamrixShadowsPb",
                              .localName = u"Tamrix Shadows PB",
                              .classDesc = &shadowsClass,
                              .version = SHADOWS_BLOCK_VERSION,
                              .rollouts = {{MAIN, IDD_SHADOWS, TITLE, Utils::emptyDlgProc()}}},
                             SHADOWS_PARAMS);

class ShadowDlg final : public ShadowParamDlg {
public:
    ShadowDlg(IParamBlock2* const block, Interface* const ip)
        : map(CreateCPParamMap2(MAIN, block, ip, shadowsClass.HInstance(), IDD_SHADOWS, TITLE, 0, nullptr,
                                ROLLOUT_CATEGORY)) {}
    ShadowDlg(const ShadowDlg&) = delete;
    ~ShadowDlg() override { DestroyCPParamMap2(map); }

private:
    IParamMap2* const map;
};

} // namespace

ShadowParamDlg* Shadows::CreateShadowParamDlg(Interface* const ip) {
    return new ShadowDlg(pblock, ip);
}

} // namespace Tamrix
