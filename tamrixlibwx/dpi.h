#pragma once

// Sizes in this library are written for 96 DPI and pass through these functions.

#include "tamrixlib/math/pixel.h"
#include "tamrixlibwx/api.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

namespace Tamrix::Wx {

TAMRIXLIBWX_API int scaleByDpi(int value);
TAMRIXLIBWX_API Pixel scaleByDpi(Pixel pixel);

/// A component that is `wxDefaultCoord` stays so.
TAMRIXLIBWX_API wxSize scaleByDpi(const wxSize& size);
TAMRIXLIBWX_API wxPoint scaleByDpi(const wxPoint& point);

/// Enlarges by whole factors only, which keeps the pixels sharp.
TAMRIXLIBWX_API wxBitmap scaleByDpi(const wxBitmap& bitmap);

} // namespace Tamrix::Wx
