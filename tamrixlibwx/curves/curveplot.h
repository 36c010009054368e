#pragma once

#include "tamrixlib/math/vector2.h"

#include <wx/gdicmn.h>

namespace Tamrix::Wx {

/// Where curve values lie in a curve panel. The plot shows inputs and outputs from 0 to 1 / zoom.
struct CurvePlot {
    /// Between the plot area and each side of the panel.
    static constexpr int MARGIN = 5;

    wxSize areaSize = {1, 1};
    float zoom = 1.f;

    wxRect getArea() const { return {wxPoint(MARGIN, MARGIN), areaSize}; }

    /// Values that are huge or not finite land far outside the panel.
    wxPoint toPixel(Vector2 point) const;
    Vector2 toPoint(const wxPoint& pixel) const;

    /// Into the plot area, with all four of its edges.
    wxPoint clamp(const wxPoint& pixel) const;
};

} // namespace Tamrix::Wx
