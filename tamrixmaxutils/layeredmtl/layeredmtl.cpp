#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/mtlcontainer.h"

#include <host/paramblock.h>

namespace Tamrix {

namespace {

using Param = LayeredMtlParam;

constexpr int LAYERS = LAYERED_MTL_LAYER_COUNT;

class LayeredMtl;
using LayeredMtlTraits = PluginTraits<LayeredMtl, ::Mtl>;

/// A base material under up to ten others, each weighed by its amount and its mask. Only the renderer mixes them; the
/// viewports show the base, or the first layer when there is none.
class LayeredMtl final : public MtlContainer<LayeredMtlTraits> {
public:
    using MtlContainer::MtlContainer;

    int NumSubMtls() override { return 1 + LAYERS; }
    ::Mtl* GetSubMtl(const int i) override {
        return i == LAYERED_MTL_BASE_SLOT ? pblock->GetMtl(Param::BASE_MTL) : pblock->GetMtl(Param::LAYERS, 0, i - 1);
    }
    void SetSubMtl(const int i, ::Mtl* const material) override {
        if (i == LAYERED_MTL_BASE_SLOT) {
            pblock->SetValue(Param::BASE_MTL, 0, material);
        } else {
            pblock->SetValue(Param::LAYERS, 0, material, i - 1);
        }
        pblock->GetDesc()->InvalidateUI();
    }
    MSTR GetSubMtlSlotName(const int i) override {
        return i == LAYERED_MTL_BASE_SLOT ? MSTR(u"Base material") : MSTR(u"Layer ") + toStr(i).cStr();
    }

    // A mask and its layer carry the same number.
    int NumSubTexmaps() override { return LAYERS; }
    Texmap* GetSubTexmap(const int i) override { return pblock->GetTexmap(Param::MIXMAPS, 0, i); }
    void SetSubTexmap(const int i, Texmap* const map) override {
        pblock->SetValue(Param::MIXMAPS, 0, map, i);
        pblock->GetDesc()->InvalidateUI();
    }
    MSTR GetSubTexmapSlotName(const int i) override { return MSTR(u"Mask ") + toStr(i + 1).cStr(); }

    void Update(const TimeValue t, Interval& valid) override {
        for (int i = 0; i < LAYERS; ++i) {
            if (Texmap* const mask = GetSubTexmap(i)) {
                mask->Update(t, valid);
            }
        }
        for (int i = 0; i < NumSubMtls(); ++i) {
            if (::Mtl* const material = GetSubMtl(i)) {
                material->Update(t, valid);
            }
        }
        valid &= blockValidity(t);
    }

private:
    int getDisplaySubMtlIndex() override {
        for (int i = 0; i < NumSubMtls(); ++i) {
            if (GetSubMtl(i)) {
                return i;
            }
        }
        return NO_SUB_MTL;
    }
};

constexpr MapID MAIN = 0;
constexpr int IDD_LAYERED_MTL = 6460;

DialogItems describeLayerGroups() {
    using namespace Dlg;
    DialogItems groups;
    for (int k = 0; k < LAYERS; ++k) {
        groups.push_back(group(
            u"Layer " + std::u16string(toStr(k + 1).view()),
            {
                row({param(Param::LAYERS_ON, k), label(u"Mtl:"), param(Param::LAYERS, k), param(Param::AMOUNTS, k)}),
                row({param(Param::MASKS_ON, k), label(u"Mask:"), param(Param::MIXMAPS, k),
                     param(Param::MASK_AMOUNTS, k)}),
            }));
    }
    return groups;
}

DialogItems describeDialog() {
    using namespace Dlg;
    DialogItems items = {paramRow(Param::BASE_MTL)};
    for (DialogItem& layer : describeLayerGroups()) {
        items.push_back(std::move(layer));
    }
    return items;
}

const DialogResource DIALOG(IDD_LAYERED_MTL, describeDialog());

class LayeredMtlDlgProc final : public DlgProcBase {
    void onPaint(const TimeValue t, IParamBlock2* const block, HWND) override {
        const Detail::FunctionElapsedTime timing("Function call: ", "Tamrix::LayeredMtlDlgProc::onPaint");
        IParamMap2* const map = block->GetMap(MAIN);
        if (!map) {
            return;
        }
        // A layer that is off keeps only its own switch.
        for (int k = 0; k < LAYERS; ++k) {
            const BOOL on = block->GetInt(Param::LAYERS_ON, t, k);
            for (const ParamID id :
                 {Param::MASKS_ON, Param::AMOUNTS, Param::LAYERS, Param::MIXMAPS, Param::MASK_AMOUNTS}) {
                map->Enable(id, on, k);
            }
        }
    }
};

RolloutDesc describeRollout() {
    static LayeredMtlDlgProc proc;
    return {MAIN, IDD_LAYERED_MTL, u"Tamrix Layered Material", &proc};
}

constexpr const MCHAR* AMOUNT_TOOLTIP =
    u"Weight multiplier for the entire layer - decreasing it makes the layer gradually invisible.";
constexpr const MCHAR* MASK_AMOUNT_TOOLTIP =
    u"Weight multiplier for the mask texture - decreasing it replaces the mask texture gradually with uniform white.";

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow LAYERED_MTL_PARAMS[] = {
    mtlParam(Param::BASE_MTL, u"baseMtl").subObject(LAYERED_MTL_BASE_SLOT).mtlButton(MAIN).caption(u"Base mtl:"),
    mtlParam(Param::LAYERS, u"layers").table(LAYERS).subObject(1).mtlButton(MAIN),
    texmapParam(Param::MIXMAPS, u"mixmaps").table(LAYERS).subObject(0).texmapButton(MAIN).localName(u"layerMasks"),
    percentParam(Param::AMOUNTS, u"amounts", 1.f).table(LAYERS).range(0, 100).animatable().spinner(MAIN)
        .localName(u"layerAmounts").tooltip(AMOUNT_TOOLTIP),
    boolParam(Param::LAYERS_ON, u"layersOn", true).table(LAYERS).animatable().checkBox(MAIN).caption(u" ")
        .localName(u"Layers enable"),
    boolParam(Param::MASKS_ON, u"masksOn", true).table(LAYERS).animatable().checkBox(MAIN).caption(u" ")
        .localName(u"Layer masks enable"),
    percentParam(Param::MASK_AMOUNTS, u"maskAmounts", 1.f).table(LAYERS).range(0, 100).animatable().spinner(MAIN)
        .localName(u"Layer masks amounts").tooltip(MASK_AMOUNT_TOOLTIP),
    stringParam(Param::MATERIAL_LIBRARY_ID, u"materialLibraryId").readOnly(),
};
// clang-format on

constexpr DWORD LAYERED_MTL_BLOCK_VERSION = 1983712;

RegisteredClassDesc<LayeredMtl> layeredMtlClass(LAYERED_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixLayeredMtl");

ParamBlockDesc2 layeredMtlBlock({.name = u"LayeredMtlPb",
                                 .localName = u"LayeredMtlPb",
                                 .classDesc = &layeredMtlClass,
                                 .version = LAYERED_MTL_BLOCK_VERSION,
                                 .rollouts = {describeRollout()}},
                                LAYERED_MTL_PARAMS);

} // namespace

} // namespace Tamrix
