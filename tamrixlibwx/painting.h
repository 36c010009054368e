#pragma once

// Drawing that must hit exact pixels. Pens will not do for it: the toolkit smooths their ends and corners.

#include "tamrixlib/platform/rgbbytes.h"

#include <wx/dc.h>

namespace Tamrix::Wx {

/// The colours that no skin changes.
namespace Palette {

inline constexpr RgbBytes OUTER_FRAME = {54, 54, 54};
inline constexpr RgbBytes INNER_FRAME = {37, 37, 37};
inline constexpr RgbBytes BOTTOM_EDGE = {85, 85, 85};
inline constexpr RgbBytes BOTTOM_CORNER = {70, 70, 70};
inline constexpr RgbBytes FIELD = {68, 68, 68};
inline constexpr RgbBytes ARROW = {200, 200, 200};
inline constexpr RgbBytes HOVER = {0, 114, 188};
inline constexpr RgbBytes GREYED_TEXT = {110, 110, 110};

} // namespace Palette

// These leave the context's pen and brush as they were.
void fillRect(wxDC& dc, const wxRect& rect, const wxColour& color);
void fillRect(wxDC& dc, const wxRect& rect, RgbBytes color);
void outlineRect(wxDC& dc, const wxRect& rect, RgbBytes color);

/// A triangle whose rows are 1, 3, 5... pixels wide. `top` is the middle of its top row.
void fillArrow(wxDC& dc, const wxPoint& top, int rows, wxDirection direction, RgbBytes color);

} // namespace Tamrix::Wx
