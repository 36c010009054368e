#include "standins/windows/src/gui/canvas.h"

#include "standins/windows/src/gdi/objects.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/gui/views.h"

#include <windows/desktoprecords.h>
#include <windows/input.h>
#include <windows/paths.h>
#include <windows/toolkitstyle.h>

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace WindowsStandin {

namespace {

/// Zero for a key that has no code here.
int virtualKey(const wxKeyEvent& event) {
    static constexpr std::pair<int, int> NAMED_KEYS[] = {
        {WXK_BACK, VK_BACK},   {WXK_TAB, VK_TAB},         {WXK_RETURN, VK_RETURN}, {WXK_NUMPAD_ENTER, VK_RETURN},
        {WXK_SHIFT, VK_SHIFT}, {WXK_CONTROL, VK_CONTROL}, {WXK_ALT, VK_MENU},      {WXK_ESCAPE, VK_ESCAPE},
        {WXK_SPACE, VK_SPACE}, {WXK_LEFT, VK_LEFT},       {WXK_UP, VK_UP},         {WXK_RIGHT, VK_RIGHT},
        {WXK_DOWN, VK_DOWN},   {WXK_DELETE, VK_DELETE},
    };
    const int code = event.GetKeyCode();
    for (const auto& [toolkitCode, key] : NAMED_KEYS) {
        if (code == toolkitCode) {
            return key;
        }
    }
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ? code : 0;
}

WPARAM heldKeys(const wxMouseEvent& event) {
    return (event.LeftIsDown() ? MK_LBUTTON : 0) | (event.RightIsDown() ? MK_RBUTTON : 0) |
           (event.MiddleIsDown() ? MK_MBUTTON : 0) | (event.ShiftDown() ? MK_SHIFT : 0) |
           (event.ControlDown() ? MK_CONTROL : 0);
}

} // namespace

Canvas::Canvas(const ViewRequest& request)
    : Canvas(request.window, request.style & WS_CHILD ? new wxWindow(request.parent, wxID_ANY, wxDefaultPosition,
                                                                     wxDefaultSize, wxTAB_TRAVERSAL)
                                                      : newTopLevel(request)) {}

Canvas::Canvas(const HWND window, wxWindow* widget) : View(window), area(*widget) {
    UseCompactControls(area);
    area.SetFont(Font().toToolkit());
}

wxWindow* Canvas::newTopLevel(const ViewRequest& request) {
    const DWORD style = request.style;
    const long frame = (style & WS_DLGFRAME || !(style & WS_POPUP) ? wxCAPTION : wxBORDER_NONE) |
                       (style & WS_SYSMENU ? wxSYSTEM_MENU | wxCLOSE_BOX : 0) |
                       (style & WS_THICKFRAME ? wxRESIZE_BORDER : 0) | (style & WS_MINIMIZEBOX ? wxMINIMIZE_BOX : 0) |
                       (style & WS_MAXIMIZEBOX ? wxMAXIMIZE_BOX : 0) | wxTAB_TRAVERSAL;
    if (request.parent || style & WS_POPUP) {
        return new wxDialog(request.parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                            frame | (request.parent ? 0 : wxDIALOG_NO_PARENT));
    }
    return new wxFrame(nullptr, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, frame);
}

void Canvas::connect() {
    on(area, wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
    on(area, wxEVT_SIZE, [this](wxSizeEvent&) { onResize(); });
    on(area, wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { SendMessageW(window(), WM_CLOSE, 0, 0); });
    on(area, wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
        std::vector<std::u16string> paths;
        for (const wxString& path : std::span(event.GetFiles(), event.GetNumberOfFiles())) {
            paths.push_back(nativePath(path.utf8_string()));
        }
        dropFiles(window(), paths);
    });
    connectMouse();
    connectKeyboard();
}

void Canvas::connectMouse() {
    // A double click counts as a second press, as for a class that does not ask for double clicks.
    const std::pair<wxEventTypeTag<wxMouseEvent>, UINT> MESSAGES[] = {
        {wxEVT_ENTER_WINDOW, WM_MOUSEMOVE},    {wxEVT_MOTION, WM_MOUSEMOVE},    {wxEVT_LEFT_DOWN, WM_LBUTTONDOWN},
        {wxEVT_LEFT_DCLICK, WM_LBUTTONDOWN},   {wxEVT_LEFT_UP, WM_LBUTTONUP},   {wxEVT_RIGHT_DOWN, WM_RBUTTONDOWN},
        {wxEVT_RIGHT_DCLICK, WM_RBUTTONDOWN},  {wxEVT_RIGHT_UP, WM_RBUTTONUP},  {wxEVT_MIDDLE_DOWN, WM_MBUTTONDOWN},
        {wxEVT_MIDDLE_DCLICK, WM_MBUTTONDOWN}, {wxEVT_MIDDLE_UP, WM_MBUTTONUP},
    };
    for (const auto& [eventType, message] : MESSAGES) {
        on(area, eventType, [this, message = message](wxMouseEvent& event) { onMouse(message, event); });
    }
    on(area, wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
        if (std::exchange(tracksLeave, false)) {
            SendMessageW(window(), WM_MOUSELEAVE, 0, 0);
        }
    });
    on(area, wxEVT_MOUSE_CAPTURE_LOST,
       [this](wxMouseCaptureLostEvent&) { SendMessageW(window(), WM_CAPTURECHANGED, 0, 0); });
}

void Canvas::connectKeyboard() {
    for (const auto& [eventType, message] :
         {std::pair(wxEVT_KEY_DOWN, WM_KEYDOWN), std::pair(wxEVT_KEY_UP, WM_KEYUP)}) {
        on(area, eventType, [this, message = message](wxKeyEvent& event) {
            event.Skip();
            if (const int key = virtualKey(event); key != 0 && area.HasFocus()) {
                SendMessageW(window(), message, key, 0);
            }
        });
    }
    for (const auto& [eventType, message] :
         {std::pair(wxEVT_SET_FOCUS, WM_SETFOCUS), std::pair(wxEVT_KILL_FOCUS, WM_KILLFOCUS)}) {
        on(area, eventType, [this, message = message](wxFocusEvent& event) {
            event.Skip();
            SendMessageW(window(), message, 0, 0);
        });
    }
}

void Canvas::onMouse(const UINT message, wxMouseEvent& event) {
    if (message == WM_MOUSEMOVE && !area.HasCapture()) {
        constexpr int IN_CLIENT_AREA = 1;
        SendMessageW(window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window()), MAKELPARAM(IN_CLIENT_AREA, message));
    }
    SendMessageW(window(), message, heldKeys(event), MAKELPARAM(event.GetX(), event.GetY()));
}

void Canvas::onResize() {
    const wxSize size = area.GetClientSize();
    InvalidateRect(window(), nullptr, TRUE);
    SendMessageW(window(), WM_SIZE, 0, MAKELPARAM(size.x, size.y));
}

void Canvas::present(const Surface& pixels) {
    picture = pixels.isEmpty() ? wxBitmap() : wxBitmap(pixels.toImage());
    area.Refresh();
}

void Canvas::paint() {
    wxPaintDC context(&area);
    if (picture.IsOk()) {
        context.DrawBitmap(picture, 0, 0);
    }
    // A parent made with wxWidgets comes into view without this layer's knowing.
    if (const std::shared_ptr<Window> record = findWindow(window())) {
        queuePaint(*record);
    }
}

} // namespace WindowsStandin
