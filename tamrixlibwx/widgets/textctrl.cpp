#include "tamrixlibwx/widgets/textctrl.h"

#include <algorithm>

namespace Tamrix::Wx {

TextCtrl::TextCtrl(wxWindow* parent, const int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                   const long style)
    : wxTextCtrl(parent, id, value, pos, size, style & ~(wxTE_RICH | wxTE_RICH2)) {
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_LEFT_DOWN, &TextCtrl::onLeftDown, this);
    Bind(wxEVT_MOTION, &TextCtrl::onMotion, this);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { dragging = false; });
    Bind(wxEVT_ENTER_WINDOW, &TextCtrl::onEnter, this);
    Bind(wxEVT_LEFT_DCLICK, &TextCtrl::onDoubleClick, this);
    Bind(wxEVT_KEY_DOWN, &TextCtrl::onKeyDown, this);
}

void TextCtrl::AppendText(const wxString& text) {
    const long end = GetLastPosition();
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    const bool followsEnd = from == to && (!HasFocus() || to == end);

    // The base class's own appending would scroll in either case.
    SetSelection(end, end);
    WriteText(text);
    if (followsEnd) {
        SetInsertionPointEnd();
        ShowPosition(GetLastPosition());
    } else {
        SetSelection(from, to);
    }
    Update();
}

void TextCtrl::onLeftDown(wxMouseEvent& event) {
    SetFocus();
    anchor = characterAt(event.GetPosition());
    SetSelection(anchor, anchor);
    // No capture: GTK sends the rest of a drag here by itself, and with one a text view gets none of it.
    dragging = true;
}

void TextCtrl::onMotion(wxMouseEvent& event) {
    if (dragging) {
        const wxSize size = GetClientSize();
        const wxPoint inside(std::max(std::min(event.GetX(), size.x - 1), 0),
                             std::max(std::min(event.GetY(), size.y - 1), 0));
        SetSelection(anchor, characterAt(inside));
    }
}

void TextCtrl::onEnter(wxMouseEvent& event) {
    if (!event.LeftIsDown()) {
        dragging = false;
    }
}

void TextCtrl::onDoubleClick(wxMouseEvent& event) {
    long column = 0;
    long line = 0;
    PositionToXY(characterAt(event.GetPosition()), &column, &line);
    const bool isLast = line + 1 >= GetNumberOfLines();
    SetSelection(XYToPosition(0, line), isLast ? GetLastPosition() : XYToPosition(0, line + 1) - 1);
}

void TextCtrl::onKeyDown(wxKeyEvent& event) {
    if (event.ControlDown() && (event.GetKeyCode() == 'A' || event.GetKeyCode() == 'a')) {
        SelectAll();
    }
}

long TextCtrl::characterAt(const wxPoint& point) const {
    long position = GetLastPosition();
    HitTest(point, &position);
    return position;
}

} // namespace Tamrix::Wx
