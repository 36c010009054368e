#pragma once

#include "tamrixlib/image/bucket.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlibwx/api.h"

#include <wx/panel.h>

namespace Tamrix {

enum class MorvBorderState {
    HOVER = 2,
    /// Without this, HOVER does not show.
    ENABLED = 4,
    NO_OUTER_FRAME = 8,
};

/// Draws the frame along the inside of the rectangle and leaves the middle alone.
TAMRIXLIBWX_API void drawMorvBorder(wxDC& dc, const Bucket& rect, Flags<MorvBorderState> state);

/// The sunken frame that our controls have in common. It lights up under the pointer.
///
/// A derived class that binds a paint handler replaces this one's, and calls `drawBorder` itself.
class TAMRIXLIBWX_API MorvBorder : public wxPanel {
public:
    /// How much of each side the frame covers.
    static constexpr int THICKNESS = 2;

    MorvBorder(wxWindow* parent, int id, Flags<MorvBorderState> state);

    /// Fits the frame around one of its children.
    void setContent(wxWindow* content);

    bool Enable(bool enable = true) override;

protected:
    void drawBorder(wxDC& dc) const;
    void setHovered(bool hovered);

    Flags<MorvBorderState> state;

private:
    void onBorderPaint(wxPaintEvent& event);
    void onCrossing(wxMouseEvent& event);
};

} // namespace Tamrix
