#include "standins/host/src/ui/editors/materialeditor.h"

#include "standins/host/src/core/lasting.h"
#include "standins/host/src/rendering/materialslots.h"
#include "standins/host/src/ui/dialogs/browser.h"
#include "standins/host/src/ui/editors/editorwindow.h"
#include "standins/host/src/ui/undostep.h"

#include <host/mainwindow.h>
#include <host/paramdialogs.h>
#include <windows/display.h>

namespace HostStandin {

namespace {

/// With the handle of a material or map in the WPARAM, and that of its slot's owner in the LPARAM.
constexpr UINT DESCEND = WM_APP;

MtlBase* materialByHandle(const AnimHandle handle) {
    return dynamic_cast<MtlBase*>(Animatable::GetAnimByHandle(handle));
}

class MaterialEditor final : public EditorWindow, public IMtlParams {
public:
    MaterialEditor() : EditorWindow(u"Material Editor", 340) {}

    TimeValue GetTime() override { return GetCOREInterface()->GetTime(); }
    IRollupWindow* GetMtlEditorRollup() override { return rollupWindow(); }

    /// There are no sample pictures to renew, only the viewports.
    void MtlChanged() override { GetCOREInterface()->RedrawViews(GetTime()); }

    void reopen() {
        if (!isOpen() && open()) {
            const std::vector<MtlBase*> samples = filledSampleSlots();
            MtlBase* last = materialByHandle(lastShown);
            show(last ? last : samples.empty() ? nullptr : samples.front());
        }
    }

    void close() override {
        EditorWindow::close();
        parents.clear();
    }

private:
    static constexpr int IDC_PARENT = IDC_FIRST_OWN;

    DialogItems ownControls() const override {
        return {Dlg::custButton(IDC_PARENT, u"Go to Parent").styled(WS_DISABLED)};
    }

    void beginEdit(ReferenceTarget& thing) override {
        auto& material = dynamic_cast<MtlBase&>(thing);
        lastShown = Animatable::GetHandleByAnim(&material);
        setHeading(material.GetFullName());
        parents.clear();
        EnableWindow(GetDlgItem(heading, IDC_PARENT), FALSE);
        dialog = material.CreateParamDlg(window(), this);
    }

    void endEdit(ReferenceTarget&) override {
        if (ParamDlg* ended = std::exchange(dialog, nullptr)) {
            ended->DeleteThis();
        }
    }

    void onCommand(int) override {
        if (std::vector<TargetLock> above = parents; !above.empty()) {
            const TargetLock parent = above.back();
            above.pop_back();
            showBelow(std::move(above), parent.get());
        }
    }

    void onRequest(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == DESCEND) {
            descend(materialByHandle(wParam), materialByHandle(lParam));
        } else if (message == WM_TEXMAP_BUTTON) {
            // The sender may have been deleted since, unless it is what the editor holds.
            if (auto* owner = static_cast<MtlBase*>(edited()); owner && reinterpret_cast<LPARAM>(owner) == lParam) {
                onMapButton(*owner, static_cast<int>(wParam));
            }
        }
    }

    void onMapButton(MtlBase& owner, const int slot) {
        if (Texmap* map = owner.GetSubTexmap(slot)) {
            descend(map, &owner);
            return;
        }
        const TargetLock stays(&owner);
        const std::optional<BrowseResult> result =
            browse({window(), BROWSE_MAPSONLY | BROWSE_INSTANCEONLY, &owner, slot});
        if (auto* map = result && stays.get() ? dynamic_cast<Texmap*>(result->chosen.get()) : nullptr) {
            const UndoStep step(PARAMETER_CHANGE);
            map->InitSlotType(owner.MapSlotType(slot));
            owner.SetSubTexmap(slot, map);
        }
    }

    void descend(MtlBase* child, const MtlBase* owner) {
        std::vector<TargetLock> above;
        if (owner && owner == edited()) {
            above = parents;
            above.emplace_back(edited());
        }
        showBelow(std::move(above), child);
    }

    void showBelow(std::vector<TargetLock> above, ReferenceTarget* thing) {
        show(thing);
        parents = std::move(above);
        EnableWindow(GetDlgItem(heading, IDC_PARENT), !parents.empty());
    }

    ParamDlg* dialog = nullptr;
    /// The way down to the edited one, from the top.
    std::vector<TargetLock> parents;
    AnimHandle lastShown = Animatable::kInvalidAnimHandle;
};

} // namespace

EditorWindow& materialEditor() {
    return lasting<MaterialEditor>();
}

void descendLater(MtlBase& child, const ReferenceMaker* owner) {
    if (materialEditor().open()) {
        PostMessageW(materialEditor().window(), DESCEND, Animatable::GetHandleByAnim(&child),
                     static_cast<LPARAM>(Animatable::GetHandleByAnim(owner)));
    }
}

std::vector<MtlBase*> filledSampleSlots() {
    std::vector<MtlBase*> samples;
    for (int slot = 0; slot < MATERIAL_SLOT_COUNT; ++slot) {
        if (MtlBase* sample = GetCOREInterface()->GetMtlSlot(slot)) {
            samples.push_back(sample);
        }
    }
    return samples;
}

} // namespace HostStandin

using namespace HostStandin;

BOOL Interface::IsMtlDlgShowing() {
    return materialEditor().isOpen();
}

void Interface::OpenMtlDlg() {
    lasting<MaterialEditor>().reopen();
}

void Interface::CloseMtlDlg() {
    materialEditor().close();
}
