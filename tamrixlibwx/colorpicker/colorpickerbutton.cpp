#include "tamrixlibwx/colorpicker/colorpickerbutton.h"

#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/colorpicker/colorpicker.h"
#include "tamrixlibwx/colorpicker/rgbdataobject.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>

namespace Tamrix::Wx {

namespace {

/// Where the last picker of any swatch was closed.
wxPoint lastPickerPosition = wxDefaultPosition;

class ColorPickerButtonDropTarget final : public wxDropTarget {
public:
    explicit ColorPickerButtonDropTarget(ColorPickerButton& swatch) : swatch(swatch) {
        SetDataObject(data);
        SetDefaultAction(wxDragCopy);
    }

    wxDragResult OnData(wxCoord, wxCoord, const wxDragResult suggested) override {
        // On GTK, GetData succeeds even when the data object has refused what came.
        const Optional<Rgb> dropped = GetData() ? data->take() : Optional<Rgb>();
        if (!dropped) {
            return wxDragNone;
        }
        swatch.setColor(*dropped, true);
        return suggested;
    }

private:
    /// The base class owns it.
    RgbDataObject* const data = new RgbDataObject;
    ColorPickerButton& swatch;
};

/// Diagonal stripes that show on any colour.
void drawHatch(wxDC& dc, const wxRect& area, const RgbBytes ground) {
    constexpr int CONTRAST = 30;
    constexpr int STRIPE = 5;
    const auto shifted = [](const std::uint8_t byte) {
        return static_cast<std::uint8_t>(byte > CONTRAST ? byte - CONTRAST : byte + CONTRAST);
    };
    const RgbBytes color = {shifted(ground.red), shifted(ground.green), shifted(ground.blue)};
    const wxDCClipper clipper(dc, area);
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = -(y % (2 * STRIPE)); x <= area.GetRight(); x += 2 * STRIPE) {
            fillRect(dc, {x, y, STRIPE, 1}, color);
        }
    }
}

} // namespace

ColorPickerButton::ColorPickerButton(wxWindow* parent, const String& title, const wxSize size, const bool enabled)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, scaleByDpi(size), wxTAB_TRAVERSAL | wxBORDER_NONE), title(title) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ColorPickerButton::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ColorPickerButton::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &ColorPickerButton::onLeftUp, this);
    Bind(wxEVT_MOTION, &ColorPickerButton::onMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { letGo(); });
    SetDropTarget(new ColorPickerButtonDropTarget(*this));
    wxPanel::Enable(enabled);
}

ColorPickerButton::~ColorPickerButton() {
    letGo();
}

void ColorPickerButton::setColor(const Rgb& newColor, const bool notify) {
    color = newColor;
    show(newColor);
    if (notify) {
        callIfSet(onColorCommit, newColor);
        callIfSet(onColorChange, newColor);
    }
}

bool ColorPickerButton::Enable(const bool enable) {
    Refresh();
    return wxPanel::Enable(enable);
}

void ColorPickerButton::onLeftDown(wxMouseEvent&) {
    if (!HasCapture()) {
        CaptureMouse();
    }
}

void ColorPickerButton::onLeftUp(wxMouseEvent& event) {
    if (letGo() && GetClientRect().Contains(event.GetPosition())) {
        openPicker();
    }
}

// Not on wxEVT_LEAVE_WINDOW: GTK begins a drag only from a motion or a button.
void ColorPickerButton::onMotion(wxMouseEvent& event) {
    if (!GetClientRect().Contains(event.GetPosition()) && letGo()) {
        RgbDataObject data(color);
        wxDropSource(data, this).DoDragDrop(wxDrag_CopyOnly);
    }
}

void ColorPickerButton::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const RgbBytes bytes = toRgbBytes(shownColor);
    const wxRect inside = GetClientRect().Deflate(1);
    outlineRect(dc, GetClientRect(), {0, 0, 0});
    fillRect(dc, inside, bytes);
    if (!IsEnabled()) {
        drawHatch(dc, inside, bytes);
    }
}

bool ColorPickerButton::letGo() {
    const bool wasPressed = HasCapture();
    if (wasPressed) {
        ReleaseMouse();
    }
    return wasPressed;
}

void ColorPickerButton::show(const Rgb& newColor) {
    shownColor = newColor;
    Refresh();
}

void ColorPickerButton::openPicker() {
    ColorPicker picker(this, u"Color Selector: " + title, lastPickerPosition, color, ColorPicker::DialogType::Standard);
    picker.onColorChange = [this](const Rgb& picked) {
        callIfSet(onColorChange, picked);
        show(picked);
        Update();
    };
    picker.onAccept = [this](const Rgb& picked) {
        setColor(picked, false);
        callIfSet(onColorCommit, picked);
    };
    picker.ShowModal();
    lastPickerPosition = picker.GetPosition();
}

} // namespace Tamrix::Wx
