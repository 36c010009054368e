#include "standins/windows/src/gui/dialogs.h"

#include "standins/windows/src/gui/canvas.h"
#include "standins/windows/src/gui/layout.h"

#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/resources.h>
#include <windows/window.h>

#include <wx/panel.h>
#include <wx/toplevel.h>

namespace WindowsStandin {

namespace {

using Kind = DialogItem::Kind;

constexpr int MARGIN = 6;

LayoutNode* findNode(LayoutNode& node, const HWND window) {
    for (LayoutNode& child : node.children) {
        if (LayoutNode* found = child.window == window ? &child : findNode(child, window)) {
            return found;
        }
    }
    return nullptr;
}

class Dialog final : public Canvas {
public:
    explicit Dialog(const ViewRequest& request)
        : Canvas(request.window, request.style & WS_CHILD ? new wxPanel(request.parent) : newTopLevel(request)) {}

    void connect() override {
        Canvas::connect();
        if (area.IsTopLevel()) {
            on(area, wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
                if (event.GetKeyCode() == WXK_ESCAPE) {
                    SendMessageW(window(), WM_COMMAND, IDCANCEL, 0);
                } else {
                    event.Skip();
                }
            });
        }
    }

    /// Creates the controls and takes the size that they need. False when one of them cannot be created.
    bool build(const DialogTemplate& content) {
        if (!createControls(content.items, layout)) {
            return false;
        }
        const SIZE size = measure(layout);
        SetWindowPos(window(), HWND_TOP, 0, 0, std::max(size.cx + 2 * MARGIN, content.width), size.cy + 2 * MARGIN,
                     SWP_NOMOVE | SWP_NOZORDER);
        arrangeControls();
        if (area.IsTopLevel()) {
            area.CentreOnParent();
        }
        return true;
    }

    void remeasure(const HWND control) {
        if (LayoutNode* node = findNode(layout, control)) {
            const int width = viewOf(control)->naturalSize().cx;
            // Never narrower again, or the rows would jump with every changing number.
            if (width > node->naturalSize.cx) {
                node->naturalSize.cx = width;
                arrangeControls();
            }
        }
    }

    /// A collapsing control has been shown or hidden: the dialog takes the height that its controls now need.
    void makeRoomFor(const HWND control) {
        if (const LayoutNode* node = findNode(layout, control); node && node->collapses) {
            RECT area = {};
            GetClientRect(window(), &area);
            SetWindowPos(window(), HWND_TOP, 0, 0, area.right, measure(layout).cy + 2 * MARGIN,
                         SWP_NOMOVE | SWP_NOZORDER);
            arrangeControls();
        }
    }

    DLGPROC procedure = nullptr;
    /// Set by EndDialog.
    std::optional<INT_PTR> result;

private:
    bool createControls(const DialogItems& items, LayoutNode& parent) {
        for (const DialogItem& item : items) {
            LayoutNode node = {
                .kind = item.kind, .growth = item.growth, .extent = item.extent, .collapses = item.collapses};
            if (item.kind == Kind::CONTROL || item.kind == Kind::GROUP) {
                node.window = createControl(item);
                if (!node.window) {
                    return false;
                }
                const std::shared_ptr<View> view = viewOf(node.window);
                node.naturalSize = view ? view->naturalSize() : SIZE{};
            }
            if (!createControls(item.children, node)) {
                return false;
            }
            followsGroupBox |= item.kind == Kind::GROUP;
            parent.children.push_back(std::move(node));
        }
        return true;
    }

    HWND createControl(const DialogItem& item) {
        const DWORD style = item.style | WS_CHILD | (item.isHidden ? 0 : WS_VISIBLE) |
                            (std::exchange(followsGroupBox, false) ? WS_GROUP : 0);
        const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window(), GWLP_HINSTANCE));
        return CreateWindowExW(0, item.className.c_str(), item.caption.c_str(), style, 0, 0, INITIAL_SIZE.cx,
                               INITIAL_SIZE.cy, window(), reinterpret_cast<HMENU>(INT_PTR{item.id}), module, nullptr);
    }

    void onResize() override {
        arrangeControls();
        Canvas::onResize();
    }

    void arrangeControls() {
        const wxSize size = area.GetClientSize();
        arrange(layout, {MARGIN, MARGIN, size.x - MARGIN, size.y - MARGIN});
    }

    /// Until it is arranged; GTK complains of widgets that are smaller than their frames.
    static constexpr SIZE INITIAL_SIZE = {100, 50};

    LayoutNode layout;
    bool followsGroupBox = false;
};

std::shared_ptr<Dialog> dialogOf(const HWND window) {
    return std::dynamic_pointer_cast<Dialog>(viewOf(window));
}

const DialogTemplate* findTemplate(const HINSTANCE module, const LPCWSTR name) {
    const HRSRC resource = FindResourceW(module, name, RT_DIALOG);
    return resource ? static_cast<const DialogTemplate*>(resource->data) : nullptr;
}

/// Disables a window for a scope, unless it is disabled already.
class DisabledOwner {
public:
    explicit DisabledOwner(const HWND owner) : owner(owner && !EnableWindow(owner, FALSE) ? owner : nullptr) {}
    ~DisabledOwner() { EnableWindow(owner, TRUE); }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

private:
    HWND owner;
};

void runModally(const Dialog& dialog) {
    const DisabledOwner disabled(GetWindow(dialog.window(), GW_OWNER));
    ShowWindow(dialog.window(), SW_SHOW);
    while (!dialog.result && IsWindow(dialog.window())) {
        if (MSG message; !PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
        } else if (message.message == WM_QUIT) {
            // It is meant for the outermost loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        } else {
            DispatchMessageW(&message);
        }
    }
}

} // namespace

LRESULT dialogWindowProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    const std::shared_ptr<Dialog> dialog = dialogOf(window);
    // A procedure that claims a message it does not know must not cost the dialog its text.
    const bool isAboutText = message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH;
    if (dialog && dialog->procedure && !isAboutText) {
        if (const INT_PTR result = dialog->procedure(window, message, wParam, lParam)) {
            return result;
        }
    }
    if (message == WM_CLOSE) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::shared_ptr<View> newDialog(const ViewRequest& request) {
    return std::make_shared<Dialog>(request);
}

void onNaturalSizeChanged(const HWND control) {
    if (const std::shared_ptr<Dialog> dialog = dialogOf(GetParent(control))) {
        dialog->remeasure(control);
    }
}

void onVisibilityChanged(const HWND control) {
    if (const std::shared_ptr<Dialog> dialog = dialogOf(GetParent(control))) {
        dialog->makeRoomFor(control);
    }
}

} // namespace WindowsStandin

using namespace WindowsStandin;

HWND CreateDialogParamW(const HINSTANCE module, const LPCWSTR name, const HWND parent, const DLGPROC procedure,
                        const LPARAM parameter) {
    return CreateDialogIndirectParamW(module, findTemplate(module, name), parent, procedure, parameter);
}

HWND CreateDialogIndirectParamW(const HINSTANCE module, const DialogTemplate* content, const HWND parent,
                                const DLGPROC procedure, const LPARAM parameter) {
    if (!content) {
        return nullptr;
    }
    const bool isPage = content->title.empty();
    const HWND window =
        CreateWindowExW(0, DIALOG_CLASS, content->title.c_str(), isPage ? WS_CHILD : WS_POPUPWINDOW | WS_CAPTION,
                        isPage ? 0 : CW_USEDEFAULT, 0, 100, 100, parent, nullptr, module, nullptr);
    const std::shared_ptr<Dialog> dialog = dialogOf(window);
    if (!dialog || !dialog->build(*content)) {
        DestroyWindow(window);
        return nullptr;
    }
    dialog->procedure = procedure;
    if (isPage) {
        ShowWindow(window, SW_SHOW);
    }
    SendMessageW(window, WM_INITDIALOG, 0, parameter);
    return IsWindow(window) ? window : nullptr;
}

INT_PTR DialogBoxParamW(const HINSTANCE module, const LPCWSTR name, const HWND owner, const DLGPROC procedure,
                        const LPARAM parameter) {
    return DialogBoxIndirectParamW(module, findTemplate(module, name), owner, procedure, parameter);
}

INT_PTR DialogBoxIndirectParamW(const HINSTANCE module, const DialogTemplate* content, const HWND owner,
                                const DLGPROC procedure, const LPARAM parameter) {
    const std::shared_ptr<Dialog> dialog =
        dialogOf(CreateDialogIndirectParamW(module, content, owner, procedure, parameter));
    if (!dialog) {
        return -1;
    }
    if (!dialog->result) {
        runModally(*dialog);
    }
    DestroyWindow(dialog->window());
    return dialog->result.value_or(0);
}

BOOL EndDialog(const HWND window, const INT_PTR result) {
    const std::shared_ptr<Dialog> dialog = dialogOf(window);
    if (dialog) {
        dialog->result = result;
        ShowWindow(window, SW_HIDE);
        // Wakes the dialog's loop.
        PostMessageW(window, WM_NULL, 0, 0);
    }
    return dialog != nullptr;
}

LRESULT SendDlgItemMessageW(const HWND dialog, const int id, const UINT message, const WPARAM wParam,
                            const LPARAM lParam) {
    return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetDlgItemTextW(const HWND dialog, const int id, const LPCWSTR text) {
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(const HWND dialog, const int id, const LPWSTR buffer, const int capacity) {
    return GetWindowTextW(GetDlgItem(dialog, id), buffer, capacity);
}

BOOL CheckDlgButton(const HWND dialog, const int id, const UINT state) {
    SendDlgItemMessageW(dialog, id, BM_SETCHECK, state, 0);
    return GetDlgItem(dialog, id) != nullptr;
}

UINT IsDlgButtonChecked(const HWND dialog, const int id) {
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}
