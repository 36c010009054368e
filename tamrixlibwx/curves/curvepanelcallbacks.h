#pragma once

// What passes between a curve panel and its owner, all on the main thread.

#include "tamrixlib/common/object.h"
#include "tamrixlib/utility/histogram.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlibwx/api.h"

#include <wx/gdicmn.h>

namespace Tamrix::Wx {

/// Implemented by the owner.
class TAMRIXLIBWX_API CurvePanelCallbacks : public Polymorphic {
public:
    /// Of the image that the curves correct. Has exactly `binCount` bins, or none.
    virtual Histogram getHistogram(const Range<float>& inputRange, CurveChannel channel, int binCount) = 0;

    /// In milliseconds; asked once. When there is none, the histogram is not fetched periodically.
    virtual Optional<std::int64_t> getHistogramRefreshInterval() = 0;

    /// The image's colour at a position that the owner gave to the controller.
    virtual Optional<Rgb> getPickedColor(wxPoint position) = 0;

    virtual void onCurveChanged(CurveChannel channel, Curve curve) = 0;

    /// For how many milliseconds the edits must rest before they are reported. 0 or less reports each at once.
    virtual std::int64_t getCurveChangeDelay() = 0;
};

/// Lets the owner drag a control point from its own image: a press takes the point of the colour found there, and
/// moving the mouse raises or lowers it. It must not be used once its panel is gone.
class TAMRIXLIBWX_API ICurvePanelController : public Polymorphic {
public:
    virtual void onMouseDown(wxPoint position) = 0;
    virtual void onMouseUp() = 0;
    virtual void onMouseMove(wxPoint position) = 0;
};

} // namespace Tamrix::Wx
