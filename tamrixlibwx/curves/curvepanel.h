#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlibwx/curves/curvepanelcallbacks.h"
#include "tamrixlibwx/curves/curveplot.h"
#include "tamrixlibwx/guiskin.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <bitset>

namespace Tamrix::Wx {

enum class HistogramType : std::int32_t { LINEAR, LOGARITHMIC, CUMULATIVE };

/// Edits one of four tone curves over a histogram. A press on the curve adds a point; a right click, or a drag past a
/// neighbour, removes one; the wheel zooms.
class TAMRIXLIBWX_API CurvePanel : public wxPanel, public Object {
public:
    CurvePanel(wxWindow* parent, const GuiSkin& skin, wxSize size, ColorCurve curves,
               SharedPtr<CurvePanelCallbacks> callbacks);
    /// Changes that still wait for their delay are not reported.
    ~CurvePanel() override;

    AutoPtr<ICurvePanelController> getController();

    ColorCurve getCurrentCurves() const { return curves; }
    CurveChannel getSelectedCurveChannel() const { return selectedChannel; }

    /// Keeps the histogram that it has.
    void setSelectedCurve(CurveChannel channel);
    void setCurve(Curve curve, CurveChannel channel, bool notify);
    /// Reports all four channels.
    void setCurves(ColorCurve newCurves);

    /// Reports the changes that wait for their delay now.
    void reportPendingChanges();

    void setHistogramType(HistogramType type);
    void updateHistogram();

    void resize(wxSize size);

private:
    class CurvePanelController;

    struct Drag {
        /// Empty after a press beside the curve, and while the point is dragged out of its interval.
        Optional<int> pointIndex;
        /// The inputs that an inner point may take. Empty unless the drag began with such a point.
        Optional<Range<float>> interval;
    };

    void onLeftDown(wxMouseEvent& event);
    void onRightUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onWheel(wxMouseEvent& event);
    void onPaint(wxPaintEvent& event);

    void press(const wxPoint& pixel);
    void dragTo(const wxPoint& pixel);
    /// Whether a drag is under way. One whose point the curve no longer has is ended first.
    bool continuesDrag();
    void releaseButton();

    Curve& selectedCurve() { return curves[selectedChannel]; }
    /// The point of the selected curve above or below the pixel.
    Vector2 pointOnCurve(const wxPoint& pixel) const;
    Optional<int> findPointNear(const wxPoint& pixel) const;

    void reportChanged(std::initializer_list<CurveChannel> channels);

    ColorCurve curves;
    CurveChannel selectedChannel = CurveChannel::Master;
    std::bitset<ColorCurve::CHANNEL_COUNT> pendingChannels;
    Optional<Drag> drag;
    Histogram histogram;
    HistogramType histogramType = HistogramType::LINEAR;
    wxTimer histogramTimer;
    CurvePlot plot;
    Optional<Vector2> hover;
    SharedPtr<CurvePanelCallbacks> callbacks;
    wxTimer notifyTimer;
    GuiSkin skin;
};

} // namespace Tamrix::Wx
