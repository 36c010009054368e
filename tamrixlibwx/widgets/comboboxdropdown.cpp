#include "tamrixlibwx/widgets/comboboxdropdown.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"
#include "tamrixlibwx/widgets/combobox.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <utility>

namespace Tamrix::Wx {

namespace {

constexpr int SCROLL_UNIT = 6;
constexpr int ROW_HEIGHT = 18;
constexpr int MOST_VISIBLE_ROWS = 17;
constexpr int LABEL_LEFT = 5;
constexpr int BORDER = 1;

int roundUp(const int value, const int unit) {
    return (value + unit - 1) / unit * unit;
}

} // namespace

ComboBoxDropdown::ComboBoxDropdown(ComboBox& owner)
    : owner(owner), scrollUnit(scaleByDpi(SCROLL_UNIT)), rowHeight(roundUp(scaleByDpi(ROW_HEIGHT), scrollUnit)) {
    const Detail::FunctionElapsedTime timing("Tamrix::Wx::ComboBoxDropdown::ComboBoxDropdown");
    Create(&owner);
    SetName("ComboBoxDropdown");
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        outlineRect(dc, GetClientSize(), skin.border);
    });
    // This is how the toolkit tells of a click elsewhere.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent&) { close(); });
    Bind(wxEVT_CHAR_HOOK, &ComboBox::onKey, &owner);
    Bind(wxEVT_MOUSEWHEEL, &ComboBoxDropdown::onWheel, this);

    canvas = new wxScrolledCanvas(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE);
    canvas->SetBackgroundColour(toWx(skin.background));
    canvas->SetScrollRate(0, scrollUnit);
    canvas->Bind(wxEVT_PAINT, &ComboBoxDropdown::onPaint, this);
    canvas->Bind(wxEVT_MOTION, &ComboBoxDropdown::onMotion, this);
    canvas->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
    canvas->Bind(wxEVT_LEFT_UP, &ComboBoxDropdown::onLeftUp, this);
    canvas->Bind(wxEVT_MOUSEWHEEL, &ComboBoxDropdown::onWheel, this);
}

void ComboBoxDropdown::open() {
    const wxRect box = owner.GetScreenRect();
    const wxSize size(box.width, rowHeight * getVisibleRows() + 2 * BORDER);
    SetSize(wxRect({box.x, box.GetBottom() + 1}, size), wxSIZE_ALLOW_MINUS_ONE);
    canvas->SetSize(wxRect(size).Deflate(BORDER));
    canvas->SetVirtualSize(0, rowHeight * owner.getCount());
    Show();
    reveal(owner.selection);
    owner.Refresh();
}

void ComboBoxDropdown::close() {
    if (IsShown()) {
        Hide();
        owner.Refresh();
    }
}

void ComboBoxDropdown::reveal(const int row) {
    highlightedRow = row;
    const int unitsPerRow = rowHeight / scrollUnit;
    const int withRowAtTop = std::max(row, 0) * unitsPerRow;
    const int withRowAtBottom = withRowAtTop - (getVisibleRows() - 1) * unitsPerRow;
    canvas->Scroll(0, std::min(std::max(canvas->GetViewStart().y, withRowAtBottom), withRowAtTop));
    canvas->Refresh();
}

void ComboBoxDropdown::onMotion(wxMouseEvent& event) {
    // Scrolling under a resting pointer also counts as motion, and must not take the highlight from the selection.
    const wxPoint pointer = canvas->ClientToScreen(event.GetPosition());
    if (std::exchange(lastPointer, pointer) == pointer) {
        return;
    }
    if (const int row = rowAt(event.GetPosition()); row >= 0 && row != highlightedRow) {
        highlightedRow = row;
        canvas->Refresh();
    }
}

void ComboBoxDropdown::onLeftUp(wxMouseEvent& event) {
    const int row = rowAt(event.GetPosition());
    // Before the report, as its receiver may open a dialog that needs the mouse.
    close();
    if (row >= 0) {
        owner.selectIndex(row, true);
    }
}

void ComboBoxDropdown::onWheel(wxMouseEvent& event) {
    // The wheel goes on from the highlighted row, which at either end of the list is itself the choice.
    if (event.GetWheelRotation() != 0) {
        const int next = event.GetWheelRotation() > 0 ? highlightedRow - 1 : highlightedRow + 1;
        const int row = next >= 0 && next < owner.getCount() ? next : highlightedRow;
        reveal(row);
        owner.stepTo(row);
    }
}

void ComboBoxDropdown::onPaint(wxPaintEvent&) {
    wxPaintDC dc(canvas);
    canvas->DoPrepareDC(dc);
    dc.SetTextForeground(toWx(skin.text));
    for (int row = 0; row < owner.getCount(); ++row) {
        const ComboBox::Item& item = owner.items[row];
        const wxRect area(0, row * rowHeight, canvas->GetClientSize().x, rowHeight);
        fillRect(dc, area, row == highlightedRow ? Palette::HOVER : skin.background);
        dc.SetFont(setupStaticTextFont(GetFont(), item.flags));
        dc.DrawText(toWx(item.label), LABEL_LEFT, area.y);
    }
}

int ComboBoxDropdown::rowAt(const wxPoint& canvasPoint) const {
    const int row = canvas->CalcUnscrolledPosition(canvasPoint).y / rowHeight;
    return wxRect(canvas->GetClientSize()).Contains(canvasPoint) && row < owner.getCount() ? row : -1;
}

int ComboBoxDropdown::getVisibleRows() const {
    return std::min(owner.getCount(), MOST_VISIBLE_ROWS);
}

} // namespace Tamrix::Wx
