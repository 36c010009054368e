#include "tamrixlibwx/widgets/tooltip.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/displays.h"
#include "tamrixlibwx/dpi.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace Tamrix::Wx {

namespace {

constexpr int LINE_WIDTH = 250;
constexpr int PADDING = 3;
constexpr Pixel POINTER_OFFSET(10, 5);

} // namespace

Tooltip::Tooltip(wxWindow* target, const String& text) : target(target), timer(this) {
    Create(target);
    Bind(wxEVT_PAINT, &Tooltip::onPaint, this);
    Bind(wxEVT_TIMER, &Tooltip::onTimer, this);
    target->Bind(wxEVT_ENTER_WINDOW, &Tooltip::onPointerMoved, this);
    target->Bind(wxEVT_MOTION, &Tooltip::onPointerMoved, this);
    target->Bind(wxEVT_LEAVE_WINDOW, &Tooltip::onPointerDone, this);
    target->Bind(wxEVT_LEFT_UP, &Tooltip::onPointerDone, this);
    setText(text);
}

void Tooltip::setText(const String& text) {
    lines.clear();
    if (text.isEmpty()) {
        return;
    }
    const std::u16string_view characters = text.view();
    std::size_t lineStart = 0;
    std::size_t lastGap = 0;
    const auto lineUpTo = [&](const std::size_t end) { return String(characters.substr(lineStart, end - lineStart)); };
    const auto breakAt = [&](const std::size_t gap) {
        lines.push(lineUpTo(gap));
        lineStart = gap + 1;
    };
    // A word is measured at the space after it, so the last one of a line may overhang.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == u'\n') {
            breakAt(i);
            lastGap = i;
        } else if (characters[i] == u' ') {
            if (lineStart < lastGap && measure(lineUpTo(i)).x > scaleByDpi(LINE_WIDTH)) {
                breakAt(lastGap);
            }
            lastGap = i;
        }
    }
    breakAt(characters.size());
}

void Tooltip::onPointerMoved(wxMouseEvent& event) {
    event.Skip();
    timer.StartOnce(static_cast<int>(delay));
}

void Tooltip::onPointerDone(wxMouseEvent& event) {
    event.Skip();
    timer.Stop();
    Hide();
}

void Tooltip::onTimer(wxTimerEvent&) {
    const wxPoint pointer = wxGetMousePosition();
    if (lines.isEmpty() || !target->GetScreenRect().Contains(pointer)) {
        return;
    }
    wxSize size(0, 0);
    for (const String& line : lines) {
        const wxSize extent = measure(line);
        size.Set(std::max(size.x, extent.x), size.y + extent.y);
    }
    size.IncBy(2 * PADDING);
    SetMinClientSize(size);
    SetClientSize(size);
    smartPositionWindow(this, fromWx(pointer) + POINTER_OFFSET);
    Show();
}

void Tooltip::onPaint(wxPaintEvent&) {
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    wxPaintDC dc(this);
    dc.SetPen(ink);
    dc.SetBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    dc.DrawRectangle(GetClientSize());

    dc.SetFont(GetFont());
    dc.SetTextForeground(ink);
    int y = PADDING;
    for (const String& line : lines) {
        dc.DrawText(toWx(line), PADDING, y);
        y += measure(line).y;
    }
}

wxSize Tooltip::measure(const String& line) const {
    return GetTextExtent(line.isEmpty() ? wxString(" ") : toWx(line));
}

void TooltipWindow::setTooltip(const String& text) {
    if (tooltip) {
        tooltip->setText(text);
    } else {
        tooltip = new Tooltip(window, text);
    }
}

} // namespace Tamrix::Wx
