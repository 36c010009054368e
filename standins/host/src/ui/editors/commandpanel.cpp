#include "standins/host/src/core/lasting.h"
#include "standins/host/src/ui/editors/editorwindow.h"

#include <host/interface.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/notify.h>
#include <windows/controls.h>

namespace HostStandin {

namespace {

/// From the top modifier down to the base object.
std::vector<ReferenceTarget*> stackOf(const INode& node) {
    std::vector<ReferenceTarget*> stack;
    Object* object = node.GetObjectRef();
    for (IDerivedObject* derived; (derived = dynamic_cast<IDerivedObject*>(object)); object = derived->GetObjRef()) {
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            stack.push_back(derived->GetModifier(i));
        }
    }
    if (object) {
        stack.push_back(object);
    }
    return stack;
}

/// Null unless exactly one is selected.
INode* selectedNode() {
    Interface& ip = *GetCOREInterface();
    return ip.GetSelNodeCount() == 1 ? ip.GetSelNode(0) : nullptr;
}

class CommandPanel final : public EditorWindow {
public:
    CommandPanel() : EditorWindow(u"Command Panel", 260) {}

    void followSelection() {
        if (open()) {
            UnRegisterNotification(onSelectionChange, this);
            RegisterNotification(onSelectionChange, this, NOTIFY_SELECTIONSET_CHANGED);
            showSelected(0);
        }
    }

    void close() override {
        UnRegisterNotification(onSelectionChange, this);
        EditorWindow::close();
    }

private:
    static constexpr int IDC_STACK = IDC_FIRST_OWN;
    static constexpr UINT SELECTION_CHANGED = WM_APP;

    static void onSelectionChange(void* panel, NotifyInfo*) {
        PostMessageW(static_cast<CommandPanel*>(panel)->window(), SELECTION_CHANGED, 0, 0);
    }

    static std::vector<ReferenceTarget*> selectedStack() {
        return selectedNode() ? stackOf(*selectedNode()) : std::vector<ReferenceTarget*>();
    }

    DialogItems ownControls() const override { return {Dlg::comboBox(IDC_STACK)}; }

    void onCommand(int) override { showSelected(SendDlgItemMessageW(heading, IDC_STACK, CB_GETCURSEL, 0, 0)); }

    void onRequest(UINT, WPARAM, LPARAM) override {
        if (!std::ranges::count(selectedStack(), edited())) {
            showSelected(0);
        }
    }

    void showSelected(const std::size_t level) {
        const std::vector<ReferenceTarget*> stack = selectedStack();
        show(level < stack.size() ? stack[level] : nullptr);
    }

    void beginEdit(ReferenceTarget& thing) override {
        std::vector<ReferenceTarget*> stack = selectedStack();
        if (std::ranges::count(stack, &thing)) {
            setHeading(selectedNode()->GetName());
        } else {
            stack = {&thing};
        }
        for (ReferenceTarget* level : stack) {
            const LRESULT row = SendDlgItemMessageW(heading, IDC_STACK, CB_ADDSTRING, 0,
                                                    reinterpret_cast<LPARAM>(level->ClassName().data()));
            if (level == &thing) {
                SendDlgItemMessageW(heading, IDC_STACK, CB_SETCURSEL, row, 0);
            }
        }
        thing.BeginEditParams(GetCOREInterface(), 0);
    }

    void endEdit(ReferenceTarget& thing) override {
        thing.EndEditParams(GetCOREInterface(), END_EDIT_REMOVEUI);
        SendDlgItemMessageW(heading, IDC_STACK, CB_RESETCONTENT, 0, 0);
    }
};

} // namespace

EditorWindow& commandPanel() {
    return lasting<CommandPanel>();
}

} // namespace HostStandin

using namespace HostStandin;

IRollupWindow* Interface::GetCommandPanelRollup() {
    return commandPanel().open() ? commandPanel().rollupWindow() : nullptr;
}

int Interface::GetCommandPanelTaskMode() {
    return commandPanel().isOpen() ? TASK_MODE_MODIFY : TASK_MODE_CREATE;
}

void Interface::SetCommandPanelTaskMode(const int mode) {
    mode == TASK_MODE_MODIFY ? lasting<CommandPanel>().followSelection() : commandPanel().close();
}
