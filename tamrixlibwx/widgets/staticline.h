#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/platform/rgbbytes.h"
#include "tamrixlibwx/api.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

/// A separator, one pixel thick for each colour: from the top, or from the left.
class TAMRIXLIBWX_API StaticLine : public wxPanel {
public:
    StaticLine(wxWindow* parent, wxOrientation orientation, ArrayView<const RgbBytes> colours);
    /// A groove.
    StaticLine(wxWindow* parent, wxOrientation orientation);

    bool AcceptsFocus() const override { return false; }

private:
    void onPaint(wxPaintEvent& event);

    wxOrientation orientation;
    Stack<RgbBytes> colours;
};

} // namespace Tamrix::Wx
