#include "tamrixlibwx/curves/gradientcontrol.h"

#include "tamrixlib/math/scalar.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/colorpicker/colorpicker.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/curves/colorstrip.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcbuffer.h>

namespace Tamrix::Wx {

namespace {

constexpr int MARKER_DIAMETER = 10;
constexpr Range<float> UNIT_RANGE = {0.f, 1.f};

int getMarkerRadius() {
    return scaleByDpi(MARKER_DIAMETER) / 2;
}

} // namespace

GradientControl::GradientControl(wxWindow* parent, const wxSize size, const float minimum, const float maximum)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, scaleByDpi(size), wxTAB_TRAVERSAL | wxBORDER_NONE),
      positions{minimum, maximum},
      colorPicker(new ColorPicker(this, u"Set gradient control point color", wxDefaultPosition, Rgb(0.f),
                                  ColorPicker::DialogType::Standard)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &GradientControl::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &GradientControl::onLeftDown, this);
    Bind(wxEVT_MOTION, &GradientControl::onMotion, this);
    Bind(wxEVT_RIGHT_UP, &GradientControl::onRightUp, this);
    Bind(wxEVT_LEFT_DCLICK, &GradientControl::onDoubleClick, this);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
        if (HasCapture()) {
            finishEdit();
        }
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { finishEdit(); });
}

GradientControl::~GradientControl() {
    endDrag();
}

void GradientControl::setGradient(const ColorGradient& newGradient) {
    gradient = newGradient;
    draggedKey.reset();
    Refresh();
}

void GradientControl::setMinMaxPosition(const float minimum, const float maximum) {
    positions = {minimum, maximum};
    Refresh();
}

void GradientControl::onLeftDown(wxMouseEvent& event) {
    draggedKey = findKeyAt(event.GetPosition());
    if (draggedKey && !HasCapture()) {
        CaptureMouse();
        Refresh();
    }
}

void GradientControl::onMotion(wxMouseEvent& event) {
    if (!draggedKey) {
        return;
    }
    const Hsv color = gradient.stops[*draggedKey].color;
    gradient.stops.erase(*draggedKey);
    draggedKey = gradient.addStop(color, positionAlong(positionInStrip(getStrip(), event.GetX())));
    Refresh();
}

void GradientControl::onRightUp(wxMouseEvent& event) {
    if (const Optional<int> key = findKeyAt(event.GetPosition())) {
        gradient.stops.erase(*key);
        finishEdit();
    }
}

void GradientControl::onDoubleClick(wxMouseEvent& event) {
    endDrag();
    const ColorGradient before = gradient;
    if (const Optional<int> key = findKeyAt(event.GetPosition())) {
        pickColor(*key, before);
    } else if (getStrip().Contains(event.GetPosition())) {
        const float position = positionAlong(positionInStrip(getStrip(), event.GetX()));
        pickColor(gradient.addStop(gradient.getColorAt(position), position), before);
    }
    finishEdit();
}

void GradientControl::onPaint(wxPaintEvent&) {
    wxBufferedPaintDC dc(this);
    fillRect(dc, GetClientRect(), GuiSkin().background);
    drawColorStrip(dc, getStrip(),
                   [this](const float fraction) { return gradient.getColorAt(positionAlong(fraction)).toRgb(); });

    const auto drawMarker = [&](const int key, const wxPen& outline) {
        dc.SetPen(outline);
        dc.SetBrush(toWx(toRgbBytes(gradient.stops[key].color.toRgb())));
        dc.DrawCircle(getMarkerCenter(key), getMarkerRadius());
    };
    for (int key = 0; key < gradient.stops.size(); ++key) {
        if (draggedKey != key) {
            drawMarker(key, *wxBLACK_PEN);
        }
    }
    if (draggedKey) {
        drawMarker(*draggedKey, *wxWHITE_PEN);
    }
}

void GradientControl::endDrag() {
    draggedKey.reset();
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void GradientControl::finishEdit() {
    endDrag();
    Refresh();
    if (onChange) {
        onChange(gradient);
    }
}

void GradientControl::pickColor(const int key, const ColorGradient& before) {
    Refresh();
    colorPicker->setReferenceColor(gradient.stops[key].color.toRgb());
    colorPicker->onColorChange = [this, key](const Rgb& color) {
        // The owner may have set another gradient meanwhile.
        if (key < gradient.stops.size()) {
            gradient.stops[key].color = Hsv::fromRgb(color);
            Refresh();
        }
    };
    // The colour that the picker reverts to would not do: a grey has lost its hue there, which the blend depends on.
    colorPicker->onCancel = [this, before] { gradient = before; };
    colorPicker->ShowModal();
    colorPicker->onColorChange = {};
    colorPicker->onCancel = {};
}

wxRect GradientControl::getStrip() const {
    const int margin = getMarkerRadius() + 1;
    const wxSize size = GetClientSize();
    return {margin, 0, size.x - 2 * margin, size.y - margin};
}

wxPoint GradientControl::getMarkerCenter(const int key) const {
    const wxRect strip = getStrip();
    const float fraction = UNIT_RANGE.clamp((gradient.stops[key].position - positions.min) / positions.size());
    return {strip.x + static_cast<int>(static_cast<float>(strip.width) * fraction), strip.height};
}

Optional<int> GradientControl::findKeyAt(const wxPoint& point) const {
    for (int key = 0; key < gradient.stops.size(); ++key) {
        const wxPoint offset = point - getMarkerCenter(key);
        if (sqr(offset.x) + sqr(offset.y) <= sqr(getMarkerRadius())) {
            return key;
        }
    }
    return {};
}

float GradientControl::positionAlong(const float fraction) const {
    return UNIT_RANGE.clamp(fraction * positions.size() + positions.min);
}

} // namespace Tamrix::Wx
