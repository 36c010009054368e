// The controls of parameters that hold materials, maps and nodes.

#include "standins/host/src/ui/controls/held.h"
#include "standins/host/src/ui/dialogs/browser.h"
#include "standins/host/src/ui/editors/materialeditor.h"
#include "standins/host/src/ui/rollouts/binding.h"
#include "standins/host/src/ui/undostep.h"
#include "standins/host/src/ui/windowhelp.h"

#include <host/mainwindow.h>
#include <host/node.h>
#include <host/viewport.h>
#include <windows/controls.h>

namespace HostStandin {

namespace {

class ReferenceBinding : public Binding {
public:
    using Binding::Binding;

protected:
    ReferenceTarget* target() const { return block().GetReferenceTarget(def.ID, now(), tabIndex); }

    bool accepts(ReferenceTarget& candidate, const int entry) const {
        PB2Value value;
        value.r = &candidate;
        return candidate.TestForLoop(FOREVER, &block()) != REF_FAIL &&
               (!def.validator || def.validator->Validate(value, block().GetOwner(), def.ID, entry));
    }
};

/// A click shows the slot's material or map in the material editor, or has the user choose one.
class SlotBinding final : public ReferenceBinding, public DADMgr {
public:
    explicit SlotBinding(const BoundControl& control)
        : ReferenceBinding(control), button(required(GetICustButton(window()), def)), emptyCaption(textOf(window())) {
        button->SetDADMgr(this);
    }

    ~SlotBinding() override { button->SetDADMgr(nullptr); }

    void show(TimeValue) override {
        auto* held = dynamic_cast<MtlBase*>(target());
        button->SetText(held ? held->GetFullName() : emptyCaption.isNull() ? MSTR(u"None") : emptyCaption);
    }

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (!isClick(message, wParam)) {
            return;
        }
        if (auto* held = dynamic_cast<MtlBase*>(target())) {
            descendLater(*held, block().GetOwner());
            return;
        }
        const DWORD kind = superClass() == TEXMAP_CLASS_ID ? BROWSE_MAPSONLY : BROWSE_MATSONLY;
        if (const std::optional<BrowseResult> result =
                browse({window(), kind | BROWSE_INSTANCEONLY, slotOwner(), slot()})) {
            assign(result->chosen.get());
        }
    }

    SClass_ID GetDragType(HWND, POINT) override { return superClass(); }
    ReferenceTarget* GetInstance(HWND, POINT, SClass_ID) override { return target(); }
    void Drop(ReferenceTarget* dropped, HWND, POINT, SClass_ID) override { assign(dropped); }

    BOOL OkToDrop(ReferenceTarget* dropped, HWND, HWND, POINT, const SClass_ID type, BOOL) override {
        return type == superClass() && accepts(*dropped, tabIndex);
    }

private:
    SClass_ID superClass() const { return def.ui.type == TYPE_MTLBUTTON ? MATERIAL_CLASS_ID : TEXMAP_CLASS_ID; }
    int slot() const { return def.subobj_no + tabIndex; }

    /// Null unless the parameter is a numbered slot of a material or map.
    MtlBase* slotOwner() const { return def.subobj_no < 0 ? nullptr : dynamic_cast<MtlBase*>(block().GetOwner()); }

    void assign(ReferenceTarget* chosen) const {
        const UndoStep step(PARAMETER_CHANGE);
        if (auto* texmap = dynamic_cast<Texmap*>(chosen); texmap && slotOwner()) {
            texmap->InitSlotType(slotOwner()->MapSlotType(slot()));
        }
        write(&PB2Value::r, chosen);
    }

    Held<ICustButton> button;
    const MSTR emptyCaption;
};

/// With a button that is pressed while the user picks nodes in the viewports.
class PickingBinding : public ReferenceBinding, public PickModeCallback, public PickNodeCallback {
public:
    PickingBinding(const BoundControl& control, const int buttonWindow)
        : ReferenceBinding(control), pickButton(GetICustButton(window(buttonWindow))) {
        if (pickButton) {
            pickButton->SetType(CBT_CHECK);
            pickButton->SetCheckHighlight(TRUE);
        }
    }

    ~PickingBinding() override {
        if (isPicking()) {
            GetCOREInterface()->ClearPickMode();
        }
    }

    BOOL RightClick(IObjParam*, ViewExp*) final { return TRUE; }
    void EnterMode(IObjParam*) final { pickButton->SetCheck(TRUE); }
    void ExitMode(IObjParam*) final { pickButton->SetCheck(FALSE); }
    PickNodeCallback* GetFilter() final { return this; }

protected:
    void togglePicking() { GetCOREInterface()->SetPickMode(isPicking() ? nullptr : this); }

    Held<ICustButton> pickButton;

private:
    bool isPicking() const { return GetCOREInterface()->GetCurPickMode() == this; }
};

class PickBinding final : public PickingBinding {
public:
    explicit PickBinding(const BoundControl& control) : PickingBinding(control, 0), emptyCaption(textOf(window())) {
        required(pickButton.get(), def);
    }

    void show(const TimeValue t) override {
        const INode* node = block().GetINode(def.ID, t, tabIndex);
        pickButton->SetText(node ? node->GetName() : emptyCaption.data());
    }

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (isClick(message, wParam)) {
            togglePicking();
        }
    }

    BOOL Filter(INode* node) override { return accepts(*node, tabIndex); }

    BOOL Pick(IObjParam*, ViewExp* view) override {
        write(&PB2Value::r, view->GetClosestHit());
        return TRUE;
    }

private:
    const MSTR emptyCaption;
};

class NodeListBinding final : public PickingBinding {
public:
    explicit NodeListBinding(const BoundControl& control) : PickingBinding(control, ADD) {}

    /// The rows, and with them the selection, stay while the names do.
    void show(const TimeValue t) override {
        std::vector<MSTR> names;
        for (int i = 0; i < block().Count(def.ID); ++i) {
            const INode* node = block().GetINode(def.ID, t, i);
            names.emplace_back(node ? node->GetName() : u"<Deleted>");
        }
        if (std::exchange(rows, names) != names) {
            SendMessageW(window(LIST), LB_RESETCONTENT, 0, 0);
            for (const MSTR& name : rows) {
                SendMessageW(window(LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.data()));
            }
        }
    }

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (isClick(message, wParam) && LOWORD(wParam) == ids[ADD] && pickButton) {
            togglePicking();
        } else if (isClick(message, wParam) && LOWORD(wParam) == ids[REMOVE]) {
            removeSelected();
        }
    }

    BOOL Filter(INode* node) override {
        for (int i = 0; i < block().Count(def.ID); ++i) {
            if (block().GetINode(def.ID, 0, i) == node) {
                return FALSE;
            }
        }
        return accepts(*node, -1);
    }

    BOOL Pick(IObjParam*, ViewExp* view) override {
        const UndoStep step(PARAMETER_CHANGE);
        INode* const node = view->GetClosestHit();
        block().Append(def.ID, 1, &node);
        return FALSE;
    }

private:
    enum { LIST, ADD, REMOVE };

    void removeSelected() const {
        const UndoStep step(PARAMETER_CHANGE);
        for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
            if (SendMessageW(window(LIST), LB_GETSEL, row, 0) > 0) {
                block().Delete(def.ID, row, 1);
            }
        }
    }

    std::vector<MSTR> rows;
};

} // namespace

std::unique_ptr<Binding> bindSlotButton(const BoundControl& control) {
    return std::make_unique<SlotBinding>(control);
}

std::unique_ptr<Binding> bindPickButton(const BoundControl& control) {
    return std::make_unique<PickBinding>(control);
}

std::unique_ptr<Binding> bindNodeList(const BoundControl& control) {
    return std::make_unique<NodeListBinding>(control);
}

} // namespace HostStandin
