#include "tamrixmaxutils/mtlcommon/slotdlgproc.h"

#include <host/material.h>
#include <host/paramblock.h>
#include <host/paramdialogs.h>
#include <windows/messages.h>

namespace Tamrix {

namespace {

const MCHAR* getButtonText(ISubMap& material, const int slot) {
    if (!material.GetSubTexmap(slot)) {
        return u" ";
    }
    return material.SubTexmapOn(slot) ? u"M" : u"m";
}

} // namespace

class SlotDlgProc::SmallButton final : public DADMgr {
public:
    SmallButton(const SlotDlgProc& owner, const MapSlot& slot, Utils::ControlPtr<ICustButton> button)
        : slot(slot), owner(owner), control(std::move(button)) {
        control->SetDADMgr(this);
    }
    SmallButton(const SmallButton&) = delete;
    ~SmallButton() override { control->SetDADMgr(nullptr); }

    void updateText() const {
        const MSTR wanted = getButtonText(owner.getShownMaterial(), slot.index);
        MSTR shown;
        control->GetText(shown);
        if (shown != wanted) {
            control->SetText(wanted.data());
        }
    }

    SClass_ID GetDragType(HWND, POINT) override { return TEXMAP_CLASS_ID; }
    BOOL OkToDrop(ReferenceTarget*, HWND, HWND, POINT, const SClass_ID type, BOOL) override {
        return type == TEXMAP_CLASS_ID;
    }
    ReferenceTarget* GetInstance(HWND, POINT, SClass_ID) override {
        return owner.getShownMaterial().GetSubTexmap(slot.index);
    }
    void Drop(ReferenceTarget* const dropped, HWND, POINT, SClass_ID) override {
        MtlBase& material = owner.getShownMaterial();
        material.SetActiveMB(nullptr);
        material.SetSubTexmap(slot.index, dynamic_cast<Texmap*>(dropped));
    }

    const MapSlot slot;

private:
    const SlotDlgProc& owner;
    const Utils::ControlPtr<ICustButton> control;
};

SlotDlgProc::SlotDlgProc(const SlotTable slots) : slots(slots) {}

SlotDlgProc::~SlotDlgProc() = default;

void SlotDlgProc::setEditor(const ParamBlockDesc2& desc, const HWND editor) {
    for (const RolloutDesc& rollout : desc.Header().rollouts) {
        if (auto* const proc = dynamic_cast<SlotDlgProc*>(rollout.proc)) {
            proc->editor = editor;
        }
    }
}

void SlotDlgProc::updateButtons(IParamBlock2& block) {
    for (const RolloutDesc& rollout : block.GetDesc()->Header().rollouts) {
        if (const auto* const proc = dynamic_cast<SlotDlgProc*>(rollout.proc); proc && block.GetMap(rollout.id)) {
            proc->updateButtons();
        }
    }
}

INT_PTR SlotDlgProc::DlgProc(const TimeValue t, IParamMap2* const map, const HWND dialog, const UINT message,
                             const WPARAM wParam, const LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        paramMap = map;
    }
    // Only the rollout that was opened last is served.
    return map == paramMap ? DlgProcBase::DlgProc(t, map, dialog, message, wParam, lParam) : FALSE;
}

void SlotDlgProc::onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) {
    buttons.clear();
    for (const MtlSlotInfo& row : slots) {
        if (row.buttonRollout == paramMap->GetMapID()) {
            buttons.emplace_back(*this, row.slot, Utils::getButton(dialog, mapButtonId(row.slot)));
        }
    }
    updateButtons();
}

void SlotDlgProc::onDestroy(TimeValue, IParamBlock2*, HWND) {
    buttons.clear();
    paramMap = nullptr;
}

void SlotDlgProc::onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM wParam, LPARAM) {
    for (const SmallButton& button : buttons) {
        if (LOWORD(wParam) == mapButtonId(button.slot)) {
            PostMessageW(editor, WM_TEXMAP_BUTTON, button.slot.index, reinterpret_cast<LPARAM>(&getShownMaterial()));
        }
    }
}

void SlotDlgProc::onPaint(TimeValue, IParamBlock2*, HWND) {
    updateButtons();
}

void SlotDlgProc::enableParams(const ArrayView<const ParamID> ids, const bool enabled) const {
    for (const ParamID id : ids) {
        paramMap->Enable(id, enabled);
    }
}

void SlotDlgProc::enableSmallButton(const MapSlot& slot, const bool enabled) const {
    if (slots[slot.index].buttonRollout == paramMap->GetMapID()) {
        Utils::setDlgItemEnabled(paramMap->GetHWnd(), mapButtonId(slot), enabled);
    }
}

void SlotDlgProc::enableSlots(const ArrayView<const MapSlot> toEnable, const bool enabled) const {
    for (const MapSlot& slot : toEnable) {
        enableSmallButton(slot, enabled);
        enableParams({slot.on, slot.amount, slot.texmap}, enabled);
    }
}

MtlBase& SlotDlgProc::getShownMaterial() const {
    return dynamic_cast<MtlBase&>(*paramMap->GetParamBlock()->GetOwner());
}

void SlotDlgProc::updateButtons() const {
    for (const SmallButton& button : buttons) {
        button.updateText();
    }
}

DialogItem mapButton(const MapSlot& slot) {
    return Dlg::smallButton(mapButtonId(slot));
}

DialogItems mapList(const ArrayView<const MapSlot> slots) {
    using namespace Dlg;
    DialogItems rows = {row({space(), label(u"Amount"), label(u"Map")})};
    for (const MapSlot& slot : slots) {
        const DialogItem amount = slot.amount == MapSlot::NONE ? space() : param(slot.amount);
        rows.push_back(row({param(slot.on), amount, param(slot.texmap)}));
    }
    return rows;
}

} // namespace Tamrix
