#pragma once

#include "tamrixlibwx/colorpicker/dragarea.h"

namespace Tamrix::Wx {

/// The field of all colours without whiteness: hue across, blackness down.
class HwbSlice final : public DragArea {
public:
    HwbSlice(wxWindow* parent, wxSize size);

    void setMarker(float newHue, float newBlackness);

    /// Only for changes by the mouse. The hue is in degrees.
    Function<void(float hue, float blackness)> onPick;

private:
    void pickAt(wxPoint point) override;
    void draw(wxDC& dc) const override;
    wxBitmap renderField() const;

    wxBitmap fieldBitmap;
    float hue = 0.f;
    float blackness = 0.f;
};

} // namespace Tamrix::Wx
