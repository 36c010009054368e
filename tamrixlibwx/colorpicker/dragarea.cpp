#include "tamrixlibwx/colorpicker/dragarea.h"

#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/dpi.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <utility>

namespace Tamrix::Wx {

DragArea::DragArea(wxWindow* parent, const wxSize size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, scaleByDpi(size), wxTAB_TRAVERSAL | wxBORDER_NONE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        draw(dc);
    });
    Bind(wxEVT_LEFT_DOWN, &DragArea::beginDrag, this);
    Bind(wxEVT_LEFT_DCLICK, &DragArea::beginDrag, this);
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        if (dragging) {
            pickAt(event.GetPosition());
        }
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { endDrag(); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endDrag(); });
}

DragArea::~DragArea() {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

float DragArea::fractionOf(const int offset, const int length) {
    return length > 0 ? static_cast<float>(std::clamp(offset, 0, length)) / static_cast<float>(length) : 0.f;
}

int DragArea::offsetAt(const float fraction, const int length) {
    return fraction > 0.f ? static_cast<int>(std::min(fraction, 1.f) * static_cast<float>(length)) : 0;
}

void DragArea::fill(wxImage& image, const wxRect& area, const Rgb& color) {
    const RgbBytes bytes = toRgbBytes(color);
    image.SetRGB(area, bytes.red, bytes.green, bytes.blue);
}

void DragArea::beginDrag(wxMouseEvent& event) {
    if (!std::exchange(dragging, true)) {
        CaptureMouse();
        callIfSet(onPress);
    }
    pickAt(event.GetPosition());
}

void DragArea::endDrag() {
    if (HasCapture()) {
        ReleaseMouse();
    }
    if (std::exchange(dragging, false)) {
        callIfSet(onRelease);
    }
}

} // namespace Tamrix::Wx
