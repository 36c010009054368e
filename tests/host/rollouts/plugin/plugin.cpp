#include "tests/host/rollouts/plugin/lantern.h"

#include <host/object.h>
#include <host/paramblock.h>
#include <host/parammap.h>
#include <host/plugins.h>
#include <windows/modules.h>

namespace Lantern {
namespace {

constexpr Class_ID CLASS_ID(0x7E57, 0x1A27);
constexpr int IDD_MAIN = 77;

class Class final : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override;
    const MCHAR* ClassName() override { return u"Lantern"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return CLASS_ID; }
    const MCHAR* Category() override { return u"Tests"; }
    HINSTANCE HInstance() override { return GetModuleHandleW(u"LanternPlugin.so"); }
} lanternClass;

class MainProc final : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(const TimeValue t, IParamMap2* map, HWND, const UINT message, const WPARAM wParam,
                    LPARAM) override {
        IParamBlock2* block = map->GetParamBlock();
        if (message == WM_PAINT) {
            map->Enable(WATTS, block->GetInt(ON, t));
        } else if (message == CC_SPINNER_CHANGE && map->GetParamID(LOWORD(wParam)) == WATTS) {
            block->SetValue(LUMENS, t, 10.f * block->GetFloat(WATTS, t));
        } else if (message == WM_COMMAND && LOWORD(wParam) == IDC_DOUBLE) {
            block->SetValue(BULBS, t, 2 * block->GetInt(BULBS, t));
        }
        return FALSE;
    }

    void DeleteThis() override {}
} mainProc;

class NoBlanks final : public PBValidator {
    BOOL Validate(PB2Value& value) override { return value.s.str().find(u' ') == std::u16string::npos; }
} noBlanks;

const ParamRow PARAMS[] = {
    boolParam(ON, u"lit", true).checkBox(MAIN).caption(u"On"),
    floatParam(WATTS, u"watts", 60.f)
        .range(0, 500)
        .animatable()
        .spinner(MAIN, IDC_WATTS_EDIT, IDC_WATTS_SPIN)
        .caption(u"Watts:")
        .tooltip(u"Power drawn"),
    floatParam(LUMENS, u"lumens", 600.f),
    intParam(BULBS, u"bulbs", 1).range(1, 8).spinner(MAIN).caption(u"Bulbs:"),
    angleParam(TILT, u"tilt").spinner(MAIN).caption(u"Tilt:").group(u"Place"),
    point3Param(OFFSET, u"offset").spinner(MAIN).caption(u"Offset:").group(u"Place"),
    intParam(FUEL, u"fuel", 10).radioButtons(MAIN, {{0, u"Oil", 10}, {0, u"Gas", 20}}).caption(u"Fuel:"),

    intParam(SHAPE, u"shape", 7).comboBox(SHADE, {{u"Ball", 7}, {u"Cone", 3}}).caption(u"Shape:"),
    worldParam(RADIUS, u"radius", 5.f).spinner(SHADE).caption(u"Radius:"),
    colorParam(TINT, u"tint", {1.f, 0.5f, 0.1f}).colorSwatch(SHADE).caption(u"Tint:").group(u"Glass"),
    texmapParam(PATTERN, u"pattern").texmapButton(SHADE).caption(u"Pattern:").group(u"Glass"),
    texmapParam(PANES, u"panes").table(2).texmapButton(SHADE).caption(u"Pane:").group(u"Glass"),
    stringParam(LABEL, u"label").validator(&noBlanks).editBox(SHADE).caption(u"Label:"),
    fileParam(PROFILE, u"profile", MaxSDK::AssetManagement::kOtherAsset)
        .fileOpenButton(SHADE, 0, u"Profiles|*.ies|")
        .caption(u"Profile:"),

    nodeParam(AIM, u"aim").pickNodeButton(LINKS).caption(u"Aim at:"),
    nodeParam(LIT_NODES, u"litNodes").table().nodeListBox(LINKS, 0, IDC_ADD, IDC_REMOVE).caption(u"Shines on:"),
};

ParamBlockDesc2 lanternBlock({.name = u"LanternPb",
                              .classDesc = &lanternClass,
                              .rollouts = {{MAIN, IDD_MAIN, u"Lantern", &mainProc},
                                           {SHADE, 0, u"Shade"},
                                           {LINKS, 0, u"Links", nullptr, APPENDROLL_CLOSED}}},
                             PARAMS);

using namespace Dlg;
const DialogResource MAIN_DIALOG(IDD_MAIN, {
                                               param(ON),
                                               group(u"Power", {paramRow(WATTS, {smallButton(IDC_PANE_MAP, u"M")}),
                                                                paramRow(BULBS, {space()})}),
                                               otherParams(),
                                               custButton(IDC_DOUBLE, u"Double the bulbs"),
                                           });

class LanternObject final : public HelperObject {
public:
    LanternObject() { lanternClass.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return CLASS_ID; }
    const MCHAR* GetObjectName() override { return u"Lantern"; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }

    void BeginEditParams(IObjParam* ip, const ULONG flags, Animatable* prev) override {
        lanternClass.BeginEditParams(ip, this, flags, prev);
    }
    void EndEditParams(IObjParam* ip, const ULONG flags, Animatable* next) override {
        lanternClass.EndEditParams(ip, this, flags, next);
    }

private:
    IParamBlock2* block = nullptr;
};

void* Class::Create(BOOL) {
    return new LanternObject;
}

} // namespace
} // namespace Lantern

#pragma GCC visibility push(default)
extern "C" {

const MCHAR* LibDescription() {
    return u"A lantern for tests";
}
int LibNumberClasses() {
    return 1;
}
ClassDesc* LibClassDesc(int) {
    return &Lantern::lanternClass;
}
ULONG LibVersion() {
    return Get3DSMAXVersion();
}
}
#pragma GCC visibility pop
