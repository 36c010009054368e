#pragma once

#include "tamrixlibwx/colorpicker/dragarea.h"

namespace Tamrix::Wx {

/// A gradient with a marker. Positions run from 0 at the left to 1 at the right, or downwards where the slider is
/// narrower than high.
class ColorSlider final : public DragArea {
public:
    /// The function is asked for every column on every paint.
    ColorSlider(Function<Rgb(float position)> colorAt, wxWindow* parent, wxSize size);

    float getPosition() const { return position; }
    void setPosition(float newPosition);

    bool isMarkerVisible() const { return markerVisible; }
    void showMarker(bool visible);

    /// Only for changes by the mouse.
    Function<void(float)> onChange;

private:
    void pickAt(wxPoint point) override;
    void draw(wxDC& dc) const override;
    void drawGradient(wxDC& dc) const;

    int getLength() const;
    /// How far the marker can move.
    int getTravel() const;
    /// A band across the slider.
    wxRect bandAt(int offset, int thickness) const;

    Function<Rgb(float)> colorAt;
    float position = 0.f;
    bool vertical;
    bool markerVisible = true;
};

} // namespace Tamrix::Wx
