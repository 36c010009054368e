#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/mtlcontainer.h"

#include <host/interface.h>
#include <host/paramblock.h>

#include <array>

namespace Tamrix {

namespace {

using Param = RaySwitchMtlParam;
using Slot = RaySwitchMtlSlot;

class RaySwitchMtl;
using RaySwitchMtlTraits = PluginTraits<RaySwitchMtl, ::Mtl>;

/// A material for each kind of ray. Only the renderer tells the rays apart; the viewports show the one chosen.
class RaySwitchMtl final : public MtlContainer<RaySwitchMtlTraits> {
public:
    using MtlContainer::MtlContainer;

    int NumSubMtls() override { return Slot::COUNT; }
    ::Mtl* GetSubMtl(const int i) override { return pblock->GetMtl(idOf(i)); }
    void SetSubMtl(const int i, ::Mtl* const material) override {
        pblock->SetValue(idOf(i), 0, material);
        pblock->GetDesc()->InvalidateUI();
    }
    MSTR GetSubMtlSlotName(const int i) override {
        static const std::array<MSTR, Slot::COUNT> NAMES = {u"Global illumination", u"Reflect override",
                                                            u"Refract override", u"Direct override"};
        return NAMES.at(i);
    }

    void Update(const TimeValue t, Interval& valid) override {
        for (int i = 0; i < Slot::COUNT; ++i) {
            if (::Mtl* const material = GetSubMtl(i)) {
                material->Update(t, valid);
            }
        }
        valid &= blockValidity(t);
    }

private:
    static ParamID idOf(const int slot) { return static_cast<ParamID>(Param::GI_MTL + slot); }

    int getDisplaySubMtlIndex() override {
        const int shown = pblock->GetInt(Param::VIEWPORT_SOURCE, GetCOREInterface()->GetTime());
        return shown >= 0 && shown < Slot::COUNT && GetSubMtl(shown) ? shown : NO_SUB_MTL;
    }
};

constexpr MapID MAIN = 0;
constexpr int IDD_RAY_SWITCH_MTL = 6470;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_RAY_SWITCH_MTL, {
    label(u"Different materials will be used for different ray types:"),
    paramRow(Param::GI_MTL),
    paramRow(Param::REFLECT_MTL),
    paramRow(Param::REFRACT_MTL),
    paramRow(Param::DIRECT_MTL),
    paramRow(Param::DISPLACEMENT_SOURCE),
    paramRow(Param::VIEWPORT_SOURCE),
});
// clang-format on

const std::vector<ComboItem> SOURCES = {{u"Global illumination mtl", Slot::GI},
                                        {u"Reflection mtl", Slot::REFLECT},
                                        {u"Refraction mtl", Slot::REFRACT},
                                        {u"Directly visible mtl", Slot::DIRECT}};

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow RAY_SWITCH_MTL_PARAMS[] = {
    mtlParam(Param::GI_MTL, u"giMtl").subObject(Slot::GI).mtlButton(MAIN).caption(u"Global illumination:")
        .localName(u"globalIlluminationMtl"),
    mtlParam(Param::REFLECT_MTL, u"reflectMtl").subObject(Slot::REFLECT).mtlButton(MAIN).caption(u"Reflection:")
        .localName(u"reflectionMtl"),
    mtlParam(Param::REFRACT_MTL, u"refractMtl").subObject(Slot::REFRACT).mtlButton(MAIN).caption(u"Refraction:")
        .localName(u"refractionMtl"),
    mtlParam(Param::DIRECT_MTL, u"directMtl").subObject(Slot::DIRECT).mtlButton(MAIN).caption(u"Directly visible:")
        .localName(u"directlyVisibleMtl"),
    intParam(Param::DISPLACEMENT_SOURCE, u"displacementSource", Slot::GI).range(0, 3).animatable()
        .comboBox(MAIN, SOURCES).caption(u"Displacement from:").localName(u"displacementFrom")
        .tooltip(u"Selects which of the four materials will serve as a source of displacement."),
    intParam(Param::VIEWPORT_SOURCE, u"viewportSource", Slot::DIRECT).range(0, 3).animatable()
        .comboBox(MAIN, SOURCES).caption(u"Viewport preview:").localName(u"Material shown in the viewport"),
};
// clang-format on

constexpr DWORD RAY_SWITCH_MTL_BLOCK_VERSION = 1983712;

RegisteredClassDesc<RaySwitchMtl> raySwitchMtlClass(RAY_SWITCH_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixRaySwitchMtl");

ParamBlockDesc2 raySwitchMtlBlock({.name = u"RaySwitchMtlPb",
                                   .localName = u"Rayswitchermtlpb",
                                   .classDesc = &raySwitchMtlClass,
                                   .version = RAY_SWITCH_MTL_BLOCK_VERSION,
                                   .rollouts = {{MAIN, IDD_RAY_SWITCH_MTL, u"Tamrix Ray Switcher Material",
                                                 Utils::emptyDlgProc()}}},
                                  RAY_SWITCH_MTL_PARAMS);

} // namespace

} // namespace Tamrix
