#include "standins/windows/src/gui/canvas.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/gui/views.h"

#include <windows/input.h>
#include <windows/toolkit.h>

#include <wx/cursor.h>
#include <wx/utils.h>
#include <wx/window.h>

using namespace WindowsStandin;

/// The only icons are the system's cursors.
struct IconHandle {
    LPCWSTR name;
    wxStockCursor shape;
};

namespace {

std::span<IconHandle> systemCursors() {
    static IconHandle cursors[] = {
        {IDC_ARROW, wxCURSOR_ARROW},   {IDC_WAIT, wxCURSOR_WAIT},   {IDC_CROSS, wxCURSOR_CROSS},
        {IDC_SIZENS, wxCURSOR_SIZENS}, {IDC_NO, wxCURSOR_NO_ENTRY}, {IDC_HAND, wxCURSOR_HAND},
    };
    return cursors;
}

/// Null until one is set.
HCURSOR currentCursor = nullptr;

/// A control's inner widgets count as the control.
HWND windowAround(const wxWindow* widget) {
    for (const wxWindow* outer = widget; outer && !outer->IsTopLevel(); outer = outer->GetParent()) {
        const std::shared_ptr<Window> window = findWindow(GetHwndOf(outer));
        if (window && !window->isAdopted) {
            return isPaintedByProcedure(*window) ? GetHwndOf(widget) : window->handle;
        }
    }
    return GetHwndOf(widget);
}

bool isHeld(const int key) {
    const wxMouseState state = wxGetMouseState();
    return (key == VK_LBUTTON && state.LeftIsDown()) || (key == VK_RBUTTON && state.RightIsDown()) ||
           (key == VK_SHIFT && state.ShiftDown()) || (key == VK_CONTROL && state.ControlDown()) ||
           (key == VK_MENU && state.AltDown());
}

} // namespace

void WindowsStandin::showClassCursor(const Window& window) {
    SetCursor(window.cursor ? window.cursor : LoadCursorW(nullptr, IDC_ARROW));
}

HWND SetFocus(const HWND window) {
    const HWND previous = GetFocus();
    if (wxWindow* widget = wxFindWinFromHandle(window)) {
        widget->SetFocus();
    }
    return previous;
}

HWND GetFocus() {
    return canUseToolkit() ? windowAround(wxWindow::FindFocus()) : nullptr;
}

SHORT GetKeyState(const int key) {
    return canUseToolkit() && isHeld(key) ? SHRT_MIN : 0;
}

HWND SetCapture(const HWND window) {
    const HWND previous = GetCapture();
    if (wxWindow* widget = wxFindWinFromHandle(window); widget && window != previous) {
        ReleaseCapture();
        widget->CaptureMouse();
    }
    return previous;
}

BOOL ReleaseCapture() {
    if (const HWND window = GetCapture()) {
        wxWindow::GetCapture()->ReleaseMouse();
        SendMessageW(window, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() {
    return canUseToolkit() ? GetHwndOf(wxWindow::GetCapture()) : nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    const auto canvas = std::dynamic_pointer_cast<Canvas>(viewOf(request->hwndTrack));
    if (!canvas || request->dwFlags != TME_LEAVE) {
        return FALSE;
    }
    canvas->trackMouseLeave();
    return TRUE;
}

BOOL GetCursorPos(POINT* position) {
    const wxPoint point = canUseToolkit() ? wxGetMousePosition() : wxPoint(0, 0);
    *position = {point.x, point.y};
    return canUseToolkit();
}

HCURSOR LoadCursorW(const HINSTANCE module, const LPCWSTR name) {
    const auto found = std::ranges::find(systemCursors(), name, &IconHandle::name);
    return module || found == systemCursors().end() ? nullptr : &*found;
}

HCURSOR SetCursor(const HCURSOR cursor) {
    const HCURSOR previous = GetCursor();
    currentCursor = cursor;
    if (GetCursor() != previous && canUseToolkit()) {
        // With no cursor of ours, each control shows its own again.
        wxSetCursor(GetCursor()->shape == wxCURSOR_ARROW ? wxCursor() : wxCursor(GetCursor()->shape));
    }
    return previous;
}

HCURSOR GetCursor() {
    return currentCursor ? currentCursor : LoadCursorW(nullptr, IDC_ARROW);
}
