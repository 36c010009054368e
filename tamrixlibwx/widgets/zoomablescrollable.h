#pragma once

#include "tamrixlibwx/api.h"

class wxMouseEvent;
class wxWindow;

namespace Tamrix {

/// Lets a view treat the mouse wheel and the pinch gesture alike.
class TAMRIXLIBWX_API ZoomableScrollable {
public:
    virtual ~ZoomableScrollable() = default;

protected:
    /// The window must not outlive this object.
    void bindScrollAndZoomEvents(wxWindow* window);

    /// The amount is the wheel's rotation, or 1 or -1 for a whole gesture.
    virtual void onScrollOrZoom(wxMouseEvent& event, int amount) = 0;

private:
    void onMagnify(wxMouseEvent& event);

    float accumulatedMagnification = 0.f;
};

} // namespace Tamrix
