#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

namespace Tamrix::Wx {

/// A picture on which a place is chosen by pressing and dragging.
class DragArea : public wxPanel {
public:
    ~DragArea() override;

    bool AcceptsFocusFromKeyboard() const override { return false; }

    /// These enclose every drag, however it ends.
    Function<void()> onPress;
    Function<void()> onRelease;

protected:
    DragArea(wxWindow* parent, wxSize size);

    /// The point may lie outside the window.
    virtual void pickAt(wxPoint point) = 0;
    virtual void draw(wxDC& dc) const = 0;

    /// How far along a length an offset lies, from 0 to 1.
    static float fractionOf(int offset, int length);
    /// The way back, for any number.
    static int offsetAt(float fraction, int length);
    static void fill(wxImage& image, const wxRect& area, const Rgb& color);

private:
    void beginDrag(wxMouseEvent& event);
    void endDrag();

    bool dragging = false;
};

} // namespace Tamrix::Wx
