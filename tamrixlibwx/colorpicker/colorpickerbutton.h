#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/api.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

/// A swatch of a display-encoded colour. A click opens the picker; its colour can be dragged onto other swatches.
class TAMRIXLIBWX_API ColorPickerButton : public wxPanel {
public:
    /// The title is for the picker.
    ColorPickerButton(wxWindow* parent, const String& title, wxSize size, bool enabled = true);
    ~ColorPickerButton() override;

    /// To notify is to call `onColorCommit`, then `onColorChange`.
    void setColor(const Rgb& newColor, bool notify);
    Rgb getColor() const { return color; }

    bool Enable(bool enable = true) override;
    bool AcceptsFocusFromKeyboard() const override { return false; }

    /// Every colour that the swatch is made to show, also while its picker is open.
    Function<void(const Rgb&)> onColorChange;
    /// A colour has become the value.
    Function<void(const Rgb&)> onColorCommit;

private:
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onPaint(wxPaintEvent& event);

    /// Answers whether the swatch was pressed.
    bool letGo();
    void show(const Rgb& newColor);
    void openPicker();

    Rgb color;
    /// Differs from `color` only while the picker is open.
    Rgb shownColor;
    String title;
};

} // namespace Tamrix::Wx
