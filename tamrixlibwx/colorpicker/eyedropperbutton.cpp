#include "tamrixlibwx/colorpicker/eyedropperbutton.h"

#include "tamrixlib/ui/windowutils.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace Tamrix::Wx {

EyeDropperButton::EyeDropperButton(wxWindow* parent, const wxBitmap& icon)
    : MorvBorder(parent, wxID_ANY, MorvBorderState::ENABLED), TooltipWindow(this), icon(icon) {
    const wxSize size = icon.GetSize() + wxSize(2 * THICKNESS, 2 * THICKNESS);
    SetMinClientSize(size);
    SetMaxClientSize(size);

    Bind(wxEVT_LEFT_DOWN, &EyeDropperButton::startPicking, this);
    Bind(wxEVT_LEFT_DCLICK, &EyeDropperButton::startPicking, this);
    Bind(wxEVT_MOTION, &EyeDropperButton::onMotion, this);
    Bind(wxEVT_LEFT_UP, &EyeDropperButton::onLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { stopPicking(); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { stopPicking(); });
    Bind(wxEVT_KEY_DOWN, &EyeDropperButton::onKeyDown, this);
    Bind(wxEVT_PAINT, &EyeDropperButton::onPaint, this);
}

EyeDropperButton::~EyeDropperButton() {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void EyeDropperButton::startPicking(wxMouseEvent&) {
    if (std::exchange(picking, true)) {
        return;
    }
    // The focus is for Escape. It moves first because leaving a spinner commits its text, which is an edit of its own.
    previousFocus = FindFocus();
    SetFocus();
    SetCursor(wxCURSOR_CROSS);
    CaptureMouse();
    callIfSet(onPickStart);
}

void EyeDropperButton::stopPicking() {
    if (!std::exchange(picking, false)) {
        return;
    }
    SetCursor(wxCURSOR_ARROW);
    if (HasCapture()) {
        ReleaseMouse();
    }
    callIfSet(onPickEnd);
    if (previousFocus) {
        previousFocus->SetFocus();
        previousFocus.Release();
    }
    Refresh();
}

Rgb EyeDropperButton::sampleAt(const wxMouseEvent& event) const {
    const Pixel center = fromWx(ClientToScreen(event.GetPosition()));
    const Pixel reach(averagingRadius, averagingRadius);
    const BitmapImpl<Rgb> pixels = Utils::getScreenRegionColors({center - reach, center + reach + Pixel(1, 1)});
    // The fourth lane counts the pixels that lie on a display.
    const Rgb total = std::accumulate(pixels.begin(), pixels.end(), Rgb());
    return total / std::max(total.a, 1.f);
}

void EyeDropperButton::onMotion(wxMouseEvent& event) {
    if (picking) {
        sampledColor = sampleAt(event);
        Refresh();
        Update();
    }
}

void EyeDropperButton::onLeftUp(wxMouseEvent& event) {
    if (picking) {
        callIfSet(onPick, sampleAt(event));
        stopPicking();
    }
}

void EyeDropperButton::onKeyDown(wxKeyEvent& event) {
    if (picking && event.GetKeyCode() == WXK_ESCAPE) {
        stopPicking();
    } else {
        event.Skip();
    }
}

void EyeDropperButton::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxRect inside = GetClientRect().Deflate(THICKNESS);
    if (picking) {
        fillRect(dc, inside, toRgbBytes(sampledColor));
    } else {
        dc.DrawBitmap(icon, inside.GetTopLeft());
    }
    drawBorder(dc);
}

} // namespace Tamrix::Wx
