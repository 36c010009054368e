#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"

#include <wx/dc.h>

namespace Tamrix::Wx {

/// Fills a rectangle column by column. The function is asked for positions from 0, the first column, to 1, the last.
void drawColorStrip(wxDC& dc, const wxRect& strip, const Function<Rgb(float)>& colorAt);

/// The position of the strip's column at this x; outside [0, 1] beside the strip.
float positionInStrip(const wxRect& strip, int x);

} // namespace Tamrix::Wx
