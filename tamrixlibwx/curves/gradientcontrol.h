#pragma once

#include "tamrixlib/color/gradient.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlib/utility/range.h"
#include "tamrixlibwx/api.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

class ColorPicker;

/// A gradient with a marker for each key. A drag moves a key and a right click removes it; a double click gives it
/// another colour, or adds one to the strip.
class TAMRIXLIBWX_API GradientControl : public wxPanel {
public:
    /// The strip shows the positions from the minimum to the maximum, which must be larger. The mouse only ever gives
    /// positions from 0 to 1.
    GradientControl(wxWindow* parent, wxSize size, float minimum, float maximum);
    ~GradientControl() override;

    /// Is not reported.
    void setGradient(const ColorGradient& newGradient);
    void setMinMaxPosition(float minimum, float maximum);

    /// The function is told the gradient after each finished edit.
    void setOnChangeCallback(Function<void(const ColorGradient&)> callback) { onChange = std::move(callback); }

private:
    void onLeftDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onRightUp(wxMouseEvent& event);
    void onDoubleClick(wxMouseEvent& event);
    void onPaint(wxPaintEvent& event);

    void endDrag();
    void finishEdit();
    /// Cancelling the picker puts `before` in the gradient's place.
    void pickColor(int key, const ColorGradient& before);

    wxRect getStrip() const;
    wxPoint getMarkerCenter(int key) const;
    Optional<int> findKeyAt(const wxPoint& point) const;
    /// For a place along the strip, from 0 at its left end to 1 at its right.
    float positionAlong(float fraction) const;

    ColorGradient gradient;
    Range<float> positions;
    Optional<int> draggedKey;
    ColorPicker* colorPicker;
    Function<void(const ColorGradient&)> onChange;
};

} // namespace Tamrix::Wx
