#pragma once

#include "tamrixlib/math/rgb.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

/// A patch of colour in a grey outline.
class ColorDisplay final : public wxPanel {
public:
    ColorDisplay(wxWindow* parent, wxSize size, const Rgb& color);

    Rgb getColor() const { return color; }
    void setColor(const Rgb& newColor);

    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    void onPaint(wxPaintEvent& event);

    Rgb color;
};

} // namespace Tamrix::Wx
