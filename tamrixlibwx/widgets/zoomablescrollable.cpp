#include "tamrixlibwx/widgets/zoomablescrollable.h"

#include <wx/window.h>

#include <utility>

namespace Tamrix {

void ZoomableScrollable::bindScrollAndZoomEvents(wxWindow* window) {
    window->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { onScrollOrZoom(event, event.GetWheelRotation()); });
    window->Bind(wxEVT_MAGNIFY, [this](wxMouseEvent& event) { onMagnify(event); });
}

void ZoomableScrollable::onMagnify(wxMouseEvent& event) {
    accumulatedMagnification += event.GetMagnification();
    const bool gestureEnded = event.GetMagnification() == 0.f;
    if (gestureEnded) {
        onScrollOrZoom(event, std::exchange(accumulatedMagnification, 0.f) > 0.f ? 1 : -1);
    }
}

} // namespace Tamrix
