#include "standins/host/src/ui/controls/customcontrol.h"
#include "standins/host/src/ui/undostep.h"
#include "standins/host/src/viewport/drop.h"

#include <host/editors.h>
#include <host/references.h>
#include <windows/controls.h>
#include <windows/display.h>
#include <windows/toolkit.h>

#include <wx/control.h>
#include <wx/utils.h>

using namespace WindowsStandin;

namespace HostStandin {

namespace {

/// The fill of a checked button whose check is highlighted.
const wxColour CHECK_HIGHLIGHT{255, 205, 80};

class Button final : public CustomControl<ICustButton> {
public:
    explicit Button(const ViewRequest& request) : CustomControl(request, newPaintedWidget(request.parent)) {}

    void connect() override {
        on(control, wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
        onPress([this](wxMouseEvent&) { press(); });
        on(control, wxEVT_MOTION, [this](wxMouseEvent& event) { followMouse(event.GetPosition()); });
        on(control, wxEVT_LEFT_UP, [this](wxMouseEvent& event) { letGo(event.GetPosition()); });
        on(control, wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endPress(); });
        on(control, wxEVT_RIGHT_UP, [this](wxMouseEvent&) { rightClick(); });
        on(control, wxEVT_KEY_DOWN,
           [this](wxKeyEvent& event) { event.GetKeyCode() == WXK_SPACE ? click() : event.Skip(); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        switch (message) {
        case BM_CLICK:
            click();
            return 0;
        case WM_RBUTTONUP:
            rightClick();
            return 0;
        case BM_GETCHECK:
            return isChecked ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            SetCheck(wParam != BST_UNCHECKED);
            return 0;
        case WM_ENABLE:
            redraw();
            return 0;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

    std::u16string text() const override { return caption; }
    void setText(const std::u16string& text) override { setShown(caption, text); }

    SIZE naturalSize() const override {
        constexpr int PADDING = 14;
        return {control.GetTextExtent(toToolkit(caption)).x + PADDING, CONTROL_HEIGHT};
    }

    void GetText(MSTR& text) const override { text = caption; }
    void SetText(const MCHAR* text) override { setText(MSTR(text).str()); }
    void SetType(const CustButType newType) override { type = newType; }
    BOOL IsChecked() override { return isChecked; }
    void SetCheck(const BOOL checked) override { setShown(isChecked, checked != FALSE); }
    void SetCheckHighlight(const BOOL on) override { setShown(highlightsCheck, on != FALSE); }
    void SetRightClickNotify(const BOOL on) override { reportsRightClick = on; }
    void SetDADMgr(DADMgr* manager) override { dragManager = manager; }
    DADMgr* GetDADMgr() override { return dragManager; }

    /// What can be dragged from here, or null.
    ReferenceTarget* content() const {
        return dragManager ? dragManager->GetInstance(window(), {}, dragManager->GetDragType(window(), {})) : nullptr;
    }

    bool accept(ReferenceTarget& dropped, const HWND source) {
        const SClass_ID kind = dropped.SuperClassID();
        if (!dragManager || !control.IsEnabled() || !dragManager->OkToDrop(&dropped, source, window(), {}, kind)) {
            return false;
        }
        const UndoStep step(PARAMETER_CHANGE);
        dragManager->Drop(&dropped, window(), {}, kind);
        return true;
    }

private:
    void click() {
        if (control.IsEnabled()) {
            SetCheck(type == CBT_CHECK ? !isChecked : isChecked);
            sendCommand(BN_CLICKED);
        }
    }

    void rightClick() {
        if (!control.IsEnabled() || control.HasCapture()) {
            return;
        }
        if (reportsRightClick) {
            sendCommand(BN_RIGHTCLICK);
        } else if (content() && chooseFromMenu(window(), {u"Clear"}) && hasWindow()) {
            const UndoStep step(PARAMETER_CHANGE);
            dragManager->Drop(nullptr, window(), {}, dragManager->GetDragType(window(), {}));
        }
    }

    void press() {
        if (!control.HasCapture()) {
            control.SetFocus();
            control.CaptureMouse();
            setShown(isHeldDown, true);
        }
    }

    void followMouse(const wxPoint point) {
        if (control.HasCapture()) {
            setShown(isHeldDown, control.GetClientRect().Contains(point));
            control.SetCursor(!isHeldDown && content() ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
        }
    }

    void letGo(const wxPoint point) {
        if (!control.HasCapture()) {
            return;
        }
        control.ReleaseMouse();
        endPress();
        if (control.GetClientRect().Contains(point)) {
            click();
        } else if (content()) {
            dragAndDrop(window(), buttonAt(control.ClientToScreen(point)));
        }
    }

    void endPress() {
        control.SetCursor(wxNullCursor);
        setShown(isHeldDown, false);
    }

public:
    /// The toolkit's own search would stop at the group box that lies over the button's place.
    static HWND buttonAt(const wxPoint point) {
        const wxWindow* found = wxFindWindowAtPoint(point);
        if (found && found->GetParent()) {
            for (const wxWindow* sibling : found->GetParent()->GetChildren()) {
                if (sibling->IsShown() && sibling->GetScreenRect().Contains(point) &&
                    controlOf<Button>(GetHwndOf(sibling))) {
                    return GetHwndOf(sibling);
                }
            }
        }
        return nullptr;
    }

private:
    wxColour fillColor() const {
        if (isChecked && highlightsCheck) {
            return CHECK_HIGHLIGHT;
        }
        return faceColor(isChecked || isHeldDown ? Shade::PRESSED : control.IsEnabled() ? Shade::RAISED : Shade::FACE);
    }

    void paint() const {
        constexpr int INSET = 3;
        wxPaintDC context(&control);
        const wxRect area = control.GetClientRect();
        context.SetPen(frameColor(control));
        context.SetBrush(fillColor());
        context.DrawRoundedRectangle(area, 2.);
        context.SetFont(control.GetFont());
        context.SetTextForeground(inkColor(control));
        const wxString shown = wxControl::Ellipsize(toToolkit(caption), context, wxELLIPSIZE_END,
                                                    area.width - 2 * INSET, wxELLIPSIZE_FLAGS_NONE);
        context.DrawLabel(shown, area, wxALIGN_CENTER);
    }

    std::u16string caption;
    CustButType type = CBT_PUSH;
    DADMgr* dragManager = nullptr;
    bool isChecked = false;
    bool isHeldDown = false;
    bool highlightsCheck = false;
    bool reportsRightClick = false;
};

} // namespace

std::shared_ptr<View> newButton(const ViewRequest& request) {
    return std::make_shared<Button>(request);
}

bool dragAndDrop(const HWND source, const HWND target) {
    const std::shared_ptr<Button> from = controlOf<Button>(source);
    const std::shared_ptr<Button> to = controlOf<Button>(target);
    ReferenceTarget* dragged = from && to && from != to ? from->content() : nullptr;
    return dragged && to->accept(*dragged, source);
}

bool dropOn(const HWND target, ReferenceTarget& thing) {
    const std::shared_ptr<Button> button = controlOf<Button>(target);
    return button && button->accept(thing, nullptr);
}

} // namespace HostStandin

int MaxSDK::EndDragDrop(const HWND source, DADMgr* const manager, const POINT start, const SClass_ID type, const int x,
                        const int y, DWORD) {
    using namespace HostStandin;
    ReferenceTarget* const dragged = manager ? manager->GetInstance(source, start, type) : nullptr;
    POINT end{x, y};
    if (!dragged || !ClientToScreen(source, &end)) {
        return 0;
    }
    if (const HWND target = Button::buttonAt({end.x, end.y})) {
        if (target == source) {
            manager->LocalDragAndDrop(source, start, {x, y});
            return 0;
        }
        return controlOf<Button>(target)->accept(*dragged, source) ? 1 : 0;
    }
    return dropOnNode(*dragged, type, end) ? 1 : 0;
}

ICustButton* GetICustButton(const HWND window) {
    return HostStandin::acquireControl<HostStandin::Button>(window);
}
