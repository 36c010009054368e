#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/api.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

/// A gradient that can only be looked at. Each paint asks the function for the colours at positions from 0 to 1.
class TAMRIXLIBWX_API CustomGradient : public wxPanel {
public:
    CustomGradient(wxWindow* parent, Function<Rgb(float)> colorAt, wxSize size);

private:
    void onPaint(wxPaintEvent& event);

    Function<Rgb(float)> colorAt;
};

} // namespace Tamrix::Wx
