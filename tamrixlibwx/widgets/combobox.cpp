#include "tamrixlibwx/widgets/combobox.h"

#include "tamrixlibwx/clipping.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"
#include "tamrixlibwx/widgets/comboboxdropdown.h"

#include <wx/dcclient.h>

namespace Tamrix::Wx {

namespace {

constexpr int HEIGHT = 24;
constexpr int LABEL_LEFT = 8;
constexpr int ARROW_WIDTH = 15;
constexpr int ARROW_HEIGHT = 20;

} // namespace

ComboBox::ComboBox(wxWindow* parent, const int id, const int width, const Function<void(int)>& onChange,
                   const Function<void(wxWindow*, WindowEvent)>& onWindowEvent, const bool enabled)
    : MorvBorder(parent, id, MorvBorderState::ENABLED), onChange(onChange), onWindowEvent(onWindowEvent) {
    applySkinRecursive(this, GuiSkin());
    dropdown = new ComboBoxDropdown(*this);
    if (onWindowEvent) {
        onWindowEvent(dropdown, WindowEvent::CREATED);
    }
    Bind(wxEVT_LEFT_DOWN, &ComboBox::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &ComboBox::onLeftDown, this);
    Bind(wxEVT_CHAR_HOOK, &ComboBox::onKey, this);
    Bind(wxEVT_MOUSEWHEEL, &ComboBox::onWheel, this);
    Bind(wxEVT_SET_FOCUS, &ComboBox::onFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &ComboBox::onFocusChange, this);
    Bind(wxEVT_PAINT, &ComboBox::onPaint, this);
    SetInitialSize(scaleByDpi(wxSize(width, HEIGHT)));
    MorvBorder::Enable(enabled);
}

ComboBox::~ComboBox() {
    if (onWindowEvent) {
        onWindowEvent(dropdown, WindowEvent::DESTROYED);
    }
    // As a child it would outlive the items that it shows.
    dropdown->close();
    dropdown->Destroy();
}

void ComboBox::setData(const ArrayView<const Item> newItems) {
    items.assign(newItems);
    if (selection >= items.size()) {
        selection = items.isEmpty() ? NO_SELECTION : 0;
    }
    Refresh();
}

Optional<int> ComboBox::getSelectedIndex() const {
    return selection >= 0 && selection < items.size() ? Optional<int>(selection) : Optional<int>();
}

Optional<int> ComboBox::getSelectedId() const {
    return getSelectedIndex() ? Optional<int>(items[selection].id) : Optional<int>();
}

void ComboBox::selectIndex(const int index, const bool notify) {
    selection = index;
    Refresh();
    const Optional<int> id = getSelectedId();
    if (!notify || !id) {
        return;
    }
    const Function<void(int)> callback = onChange;
    wxCommandEvent event(wxEVT_COMBOBOX, GetId());
    event.SetInt(index);
    event.SetExtraLong(*id);
    GetParent()->GetEventHandler()->ProcessEvent(event);
    if (callback) {
        callback(*id);
    }
}

void ComboBox::selectId(const int id, const bool notify) {
    int index = items.size() - 1;
    while (index != NO_SELECTION && items[index].id != id) {
        --index;
    }
    selectIndex(index, notify);
}

bool ComboBox::isInside(const wxPoint screenPoint) const {
    return GetScreenRect().Contains(screenPoint) ||
           (dropdown->IsShown() && dropdown->GetScreenRect().Contains(screenPoint));
}

void ComboBox::onLeftDown(wxMouseEvent&) {
    if (dropdown->IsShown()) {
        dropdown->close();
    } else {
        dropdown->open();
    }
}

void ComboBox::onKey(wxKeyEvent& event) {
    if (event.ControlDown()) {
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_UP:
        return stepTo(selection - 1);
    case WXK_DOWN:
        return stepTo(selection + 1);
    case WXK_HOME:
        return stepTo(0);
    case WXK_END:
        return stepTo(items.size() - 1);
    case WXK_TAB:
        dropdown->close();
        return tabAwayFrom(this, event.ShiftDown());
    default:
        return;
    }
}

void ComboBox::onWheel(wxMouseEvent& event) {
    if (IsEnabled() && event.GetWheelRotation() != 0) {
        stepTo(event.GetWheelRotation() > 0 ? selection - 1 : selection + 1);
    }
}

void ComboBox::onFocusChange(wxFocusEvent& event) {
    event.Skip();
    Refresh();
}

void ComboBox::stepTo(const int index) {
    if (index != selection && index >= 0 && index < items.size()) {
        dropdown->reveal(index);
        selectIndex(index, true);
    }
}

void ComboBox::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Flags<MorvBorderState> look = state;
    if (HasFocus() || dropdown->IsShown()) {
        look.set(MorvBorderState::HOVER);
    }
    drawMorvBorder(dc, {Pixel::ZERO, {GetSize().x, GetSize().y}}, look);

    wxRect labelArea = wxRect(GetSize()).Deflate(THICKNESS);
    const int arrowWidth = ARROW_WIDTH * scaleByDpi(1);
    labelArea.width -= arrowWidth;
    if (getSelectedIndex()) {
        const ScopedClippingRegion clipping(dc, labelArea);
        const wxString label = toWx(items[selection].label);
        dc.SetFont(setupStaticTextFont(GetFont(), items[selection].flags));
        dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : toWx(Palette::GREYED_TEXT));
        dc.DrawText(label, LABEL_LEFT, labelArea.y + (labelArea.height - dc.GetTextExtent(label).y) / 2);
    }
    drawArrow(dc, {labelArea.GetRight() + 1, labelArea.y, arrowWidth, labelArea.height});
}

void ComboBox::drawArrow(wxDC& dc, const wxRect& area) const {
    constexpr int DIVIDER_WIDTH = 2;
    const int scale = scaleByDpi(1);
    const ScopedClippingRegion clipping(dc, area);
    dc.SetDeviceOrigin(area.x, area.y + (area.height - ARROW_HEIGHT * scale) / 2);
    dc.SetUserScale(scale, scale);
    fillRect(dc, {0, 0, ARROW_WIDTH, ARROW_HEIGHT}, Palette::FIELD);
    fillRect(dc, {0, 0, DIVIDER_WIDTH, ARROW_HEIGHT}, Palette::INNER_FRAME);
    fillArrow(dc, {8, 9}, 4, wxDOWN, Palette::ARROW);
}

} // namespace Tamrix::Wx
