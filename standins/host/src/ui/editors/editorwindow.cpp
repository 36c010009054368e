#include "standins/host/src/ui/editors/editorwindow.h"

#include "standins/host/src/ui/rollouts/parammap.h"
#include "standins/host/src/ui/undostep.h"
#include "standins/host/src/ui/windowhelp.h"

#include <host/editors.h>
#include <host/lifecycle.h>
#include <host/mainwindow.h>
#include <host/viewport.h>
#include <windows/display.h>
#include <windows/toolkitstartup.h>

namespace HostStandin {

namespace {

constexpr LPCWSTR FRAME_CLASS = u"HostEditor";
enum { IDC_NAME = 100, IDC_BY_NAME, IDC_UNDO, IDC_REDO };
constexpr UINT_PTR RETRY_TIMER = 1;

/// No viewport reaches the screen, so nodes are picked and selected from a list.
class ByName final : public HitByNameDlgCallback {
public:
    const MCHAR* dialogTitle() override { return pickMode() ? u"Pick Object" : HitByNameDlgCallback::dialogTitle(); }

    BOOL filter(INode* node) override {
        return !pickMode() || !pickMode()->GetFilter() || pickMode()->GetFilter()->Filter(node);
    }

    void proc(INodeTab& chosen) override {
        if (pickMode()) {
            for (INode* node : chosen) {
                pickByName(*node);
            }
            return;
        }
        const UndoStep step(u"Select");
        GetCOREInterface()->ClearNodeSelection();
        GetCOREInterface()->SelectNodeTab(chosen, TRUE);
    }

private:
    static PickModeCallback* pickMode() { return GetCOREInterface()->GetCurPickMode(); }
};

RECT clientAreaOf(const HWND window) {
    RECT area = {};
    GetClientRect(window, &area);
    return area;
}

} // namespace

RefResult EditorWindow::DeletionWatch::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&,
                                                        const RefMessage message, BOOL) {
    // Ending the lock in the usual way would delete the thing a second time.
    if (ReferenceTarget* dying = message == REFMSG_TARGET_DELETED ? editor.lock.release() : nullptr) {
        editor.endEdit(*dying);
        editor.close();
    }
    return REF_SUCCEED;
}

bool EditorWindow::open() {
    if (isOpen() || !StartToolkit()) {
        return isOpen();
    }
    WNDCLASSW frameClass = {};
    frameClass.lpfnWndProc = frameProcedure;
    frameClass.lpszClassName = FRAME_CLASS;
    RegisterClassW(&frameClass);
    frame = CreateWindowExW(0, FRAME_CLASS, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, leastWidth, leastWidth,
                            nullptr, nullptr, nullptr, this);

    using namespace Dlg;
    DialogItems items = ownControls();
    items.insert(items.begin(), label(IDC_NAME, {}));
    items.push_back(
        row({custButton(IDC_UNDO, u"Undo"), custButton(IDC_REDO, u"Redo"), custButton(IDC_BY_NAME, u"By Name...")}));
    const DialogTemplate content = {std::move(items)};
    heading = CreateDialogIndirectParamW(nullptr, &content, frame, dialogProcedureOf<EditorWindow>,
                                         reinterpret_cast<LPARAM>(this));
    setTooltip(GetDlgItem(heading, IDC_BY_NAME), u"Selects objects or, while a pick button is pressed, picks them.");
    rollup.reset(GetIRollup(CreateWindowExW(0, ROLLUPWINDOWCLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, leastWidth,
                                            leastWidth, frame, nullptr, nullptr, nullptr)));
    arrange();
    ShowWindow(frame, SW_SHOW);
    return true;
}

void EditorWindow::show(ReferenceTarget* thing) {
    TargetLock next(thing);
    if (!open()) {
        next.release();
        throw HostError(u"rollouts need a display");
    }
    stopEditing();
    setHeading({});
    if (thing) {
        lock = std::move(next);
        watch.SetRef(thing);
        beginEdit(*thing);
        fitToContent();
    }
}

void EditorWindow::close() {
    stopEditing();
    requests.clear();
    heading = nullptr;
    DestroyWindow(std::exchange(frame, nullptr));
    rollup.reset();
}

void EditorWindow::stopEditing() {
    const TargetLock ended = std::move(lock);
    if (ReferenceTarget* thing = ended.get()) {
        watch.SetRef(nullptr);
        endEdit(*thing);
    }
}

void EditorWindow::setHeading(const MSTR& text) const {
    SetDlgItemTextW(heading, IDC_NAME, text);
}

INT_PTR EditorWindow::onMessage(HWND, const UINT message, const WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) {
        return FALSE;
    }
    if (const int id = LOWORD(wParam); id == IDC_BY_NAME) {
        ByName callback;
        GetCOREInterface()->DoHitByNameDialog(&callback);
    } else if (id == IDC_UNDO || id == IDC_REDO) {
        id == IDC_UNDO ? theHold.Undo() : theHold.Redo();
    } else {
        onCommand(id);
    }
    return TRUE;
}

LRESULT EditorWindow::frameProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    auto* editor = static_cast<EditorWindow*>(attachedObject(window, message, lParam));
    if (!editor || editor->frame != window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_SIZE) {
        editor->arrange();
    } else if (message == WM_CLOSE || message >= WM_USER) {
        editor->requests.push_back({window, message, wParam, lParam});
        editor->serveRequests();
    } else if (message == WM_TIMER) {
        editor->serveRequests();
    } else {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return 0;
}

void EditorWindow::serveRequests() {
    // Requests close rollouts, and one that waits for a menu or a dialog is still needed afterwards.
    if (ParamMap::isAnyBusy()) {
        constexpr UINT RETRY_MS = 50;
        SetTimer(frame, RETRY_TIMER, RETRY_MS, nullptr);
        return;
    }
    KillTimer(frame, RETRY_TIMER);
    while (!requests.empty()) {
        const MSG request = requests.front();
        requests.erase(requests.begin());
        request.message == WM_CLOSE ? close() : onRequest(request.message, request.wParam, request.lParam);
    }
}

void EditorWindow::fitToContent() const {
    constexpr int SCROLL_BAR_WIDTH = 16;
    constexpr int SCREEN_MARGIN = 80;
    const SIZE content = rollup->GetContentSize();
    const int height = std::min(headingHeight() + content.cy, clientAreaOf(GetDesktopWindow()).bottom - SCREEN_MARGIN);
    SetWindowPos(frame, HWND_TOP, 0, 0, std::max(content.cx + SCROLL_BAR_WIDTH, leastWidth), height,
                 SWP_NOMOVE | SWP_NOZORDER);
    arrange();
}

void EditorWindow::arrange() const {
    if (rollup) {
        const RECT area = clientAreaOf(frame);
        MoveWindow(heading, 0, 0, area.right, headingHeight(), TRUE);
        MoveWindow(rollup->GetHwnd(), 0, headingHeight(), area.right, area.bottom - headingHeight(), TRUE);
    }
}

int EditorWindow::headingHeight() const {
    return clientAreaOf(heading).bottom;
}

} // namespace HostStandin
