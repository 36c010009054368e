#pragma once

#include <wx/dc.h>

namespace Tamrix::Wx {

/// Clips drawing to a rectangle. These do not nest: the end of one removes all clipping.
class ScopedClippingRegion {
public:
    ScopedClippingRegion(wxDC& dc, const wxRect& rect) : dc(dc) { dc.SetClippingRegion(rect); }
    ~ScopedClippingRegion() { dc.DestroyClippingRegion(); }
    ScopedClippingRegion(const ScopedClippingRegion&) = delete;
    ScopedClippingRegion& operator=(const ScopedClippingRegion&) = delete;

private:
    wxDC& dc;
};

} // namespace Tamrix::Wx
