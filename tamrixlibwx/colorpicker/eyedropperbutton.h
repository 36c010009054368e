#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/widgets/morvborder.h"
#include "tamrixlibwx/widgets/tooltip.h"

#include <wx/bitmap.h>
#include <wx/weakref.h>

namespace Tamrix::Wx {

/// Dragged to anywhere on the screen, it shows the colour there; released, it picks it. Escape and the right button
/// cancel.
class EyeDropperButton final : public MorvBorder, public TooltipWindow {
public:
    EyeDropperButton(wxWindow* parent, const wxBitmap& icon);
    ~EyeDropperButton() override;

    /// The sampled square reaches this many pixels to each side of the pointer.
    int averagingRadius = 0;

    Function<void(const Rgb&)> onPick;
    /// These enclose every attempt, with or without a pick.
    Function<void()> onPickStart;
    Function<void()> onPickEnd;

private:
    void startPicking(wxMouseEvent& event);
    void stopPicking();
    Rgb sampleAt(const wxMouseEvent& event) const;

    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onPaint(wxPaintEvent& event);

    Rgb sampledColor;
    bool picking = false;
    wxBitmap icon;
    wxWeakRef<wxWindow> previousFocus;
};

} // namespace Tamrix::Wx
