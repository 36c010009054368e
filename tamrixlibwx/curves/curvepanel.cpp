#include "tamrixlibwx/curves/curvepanel.h"

#include "tamrixlib/math/scalar.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Tamrix::Wx {

namespace {

constexpr int NOTIFY_TIMER_ID = 0;
constexpr int HISTOGRAM_TIMER_ID = 1;

/// In pixels: how near a press must come to a point or to the curve.
constexpr std::int64_t REACH = 12;
/// How much of the input a drag leaves between neighbouring points.
constexpr float MIN_POINT_GAP = 0.01f;

constexpr float ZOOM_STEP = 1.5f;
/// Five steps each way.
constexpr Range<float> ZOOM_RANGE = {0.13168724f, 7.59375f};

std::int64_t distanceSquared(const wxPoint& a, const wxPoint& b) {
    return sqr(std::int64_t{a.x} - b.x) + sqr(std::int64_t{a.y} - b.y);
}

bool isInnerPoint(const Curve& curve, const int index) {
    return index > 0 && index < curve.points.size() - 1;
}

/// Answers the new point's index. A second point for one input is refused, as it would make the slope infinite.
Optional<int> insertPoint(Curve& curve, const Vector2 point) {
    const auto next = std::ranges::lower_bound(curve.points, point.x, {}, &Vector2::x);
    if (next != curve.points.end() && next->x == point.x) {
        return {};
    }
    const int index = static_cast<int>(next - curve.points.begin());
    curve.points.insert(index, point);
    return index;
}

float inputOf(const Rgb& color, const CurveChannel channel) {
    const float inputs[ColorCurve::CHANNEL_COUNT] = {(color.r + color.g + color.b) / 3.f, color.r, color.g, color.b};
    return std::max(0.f, inputs[static_cast<int>(channel)]);
}

int toTimerInterval(const std::int64_t milliseconds) {
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, 1, INT_MAX));
}

} // namespace

class CurvePanel::CurvePanelController final : public ICurvePanelController {
public:
    explicit CurvePanelController(CurvePanel& panel) : panel(panel) {}

    void onMouseDown(const wxPoint position) override {
        if (const Optional<Rgb> color = panel.callbacks->getPickedColor(position)) {
            const float input = inputOf(*color, panel.selectedChannel);
            panel.press(panel.plot.toPixel({input, panel.selectedCurve()(input)}));
            lastPosition = position;
        }
    }

    void onMouseUp() override { panel.drag.reset(); }

    void onMouseMove(const wxPoint position) override {
        if (!panel.continuesDrag()) {
            return;
        }
        if (const Optional<int> index = panel.drag->pointIndex) {
            const wxPoint pixel = panel.plot.toPixel(panel.selectedCurve().points[*index]);
            panel.dragTo(pixel + wxPoint(0, position.y - lastPosition.y));
        }
        lastPosition = position;
    }

private:
    CurvePanel& panel;
    wxPoint lastPosition;
};

CurvePanel::CurvePanel(wxWindow* parent, const GuiSkin& skin, const wxSize size, ColorCurve curves,
                       SharedPtr<CurvePanelCallbacks> callbacks)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      curves(std::move(curves)),
      histogramTimer(this, HISTOGRAM_TIMER_ID),
      callbacks(std::move(callbacks)),
      notifyTimer(this, NOTIFY_TIMER_ID),
      skin(skin) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CurvePanel::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CurvePanel::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CurvePanel::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { releaseButton(); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { releaseButton(); });
    Bind(wxEVT_RIGHT_UP, &CurvePanel::onRightUp, this);
    Bind(wxEVT_MOTION, &CurvePanel::onMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &CurvePanel::onWheel, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
        event.GetId() == NOTIFY_TIMER_ID ? reportPendingChanges() : updateHistogram();
    });

    if (const Optional<std::int64_t> interval = this->callbacks->getHistogramRefreshInterval()) {
        histogramTimer.Start(toTimerInterval(*interval));
    }
    resize(size);
}

CurvePanel::~CurvePanel() {
    releaseButton();
}

AutoPtr<ICurvePanelController> CurvePanel::getController() {
    return makeAuto<CurvePanelController>(*this);
}

void CurvePanel::setSelectedCurve(const CurveChannel channel) {
    selectedChannel = channel;
    Refresh();
}

void CurvePanel::setCurve(Curve curve, const CurveChannel channel, const bool notify) {
    curves[channel] = std::move(curve);
    if (notify) {
        reportChanged({channel});
    } else {
        Refresh();
    }
}

void CurvePanel::setCurves(ColorCurve newCurves) {
    using enum CurveChannel;
    curves = std::move(newCurves);
    reportChanged({Master, Red, Green, Blue});
}

void CurvePanel::reportChanged(const std::initializer_list<CurveChannel> channels) {
    for (const CurveChannel channel : channels) {
        pendingChannels.set(static_cast<std::size_t>(channel));
    }
    Refresh();
    if (const std::int64_t delay = callbacks->getCurveChangeDelay(); delay > 0) {
        notifyTimer.StartOnce(toTimerInterval(delay));
    } else {
        reportPendingChanges();
    }
}

void CurvePanel::reportPendingChanges() {
    // The owner may answer a report with a change of its own.
    const auto changed = std::exchange(pendingChannels, {});
    for (std::size_t index = 0; index < changed.size(); ++index) {
        if (changed[index]) {
            const auto channel = static_cast<CurveChannel>(index);
            callbacks->onCurveChanged(channel, curves[channel]);
        }
    }
}

void CurvePanel::setHistogramType(const HistogramType type) {
    histogramType = type;
    updateHistogram();
}

void CurvePanel::updateHistogram() {
    histogram = callbacks->getHistogram({0.f, 1.f / plot.zoom}, selectedChannel, plot.areaSize.x);
    Refresh();
}

void CurvePanel::resize(const wxSize size) {
    SetMinSize(size);
    SetSize(size);
    plot.areaSize = size - 2 * wxSize(CurvePlot::MARGIN, CurvePlot::MARGIN);
    plot.areaSize.IncTo({1, 1});
    updateHistogram();
}

void CurvePanel::onLeftDown(wxMouseEvent& event) {
    press(plot.clamp(event.GetPosition()));
    if (!HasCapture()) {
        CaptureMouse();
    }
}

void CurvePanel::onRightUp(wxMouseEvent& event) {
    const Optional<int> index = findPointNear(event.GetPosition());
    if (index && isInnerPoint(selectedCurve(), *index)) {
        selectedCurve().points.erase(*index);
        // Its index would now be that of another point.
        drag.reset();
        reportChanged({selectedChannel});
    }
}

void CurvePanel::onMotion(wxMouseEvent& event) {
    event.Skip();
    const wxPoint pixel = event.GetPosition();
    if (continuesDrag()) {
        hover.reset();
        SetCursor(wxCursor(wxCURSOR_CROSS));
        dragTo(pixel);
    } else {
        hover = pointOnCurve(pixel);
        SetCursor(wxCursor(findPointNear(pixel) ? wxCURSOR_SIZING : wxCURSOR_CROSS));
        Refresh();
    }
}

void CurvePanel::onWheel(wxMouseEvent& event) {
    plot.zoom = ZOOM_RANGE.clamp(event.GetWheelRotation() > 0 ? plot.zoom * ZOOM_STEP : plot.zoom / ZOOM_STEP);
    updateHistogram();
}

void CurvePanel::press(const wxPoint& pixel) {
    Curve& curve = selectedCurve();
    Optional<int> index = findPointNear(pixel);
    const int countBefore = curve.points.size();
    if (const Vector2 onCurve = pointOnCurve(pixel);
        !index && distanceSquared(pixel, plot.toPixel(onCurve)) <= sqr(REACH)) {
        index = insertPoint(curve, onCurve);
    }

    drag = Drag{index, {}};
    if (index && isInnerPoint(curve, *index)) {
        drag->interval =
            Range<float>{curve.points[*index - 1].x + MIN_POINT_GAP, curve.points[*index + 1].x - MIN_POINT_GAP};
    }
    if (curve.points.size() != countBefore) {
        reportChanged({selectedChannel});
    }
}

void CurvePanel::dragTo(const wxPoint& pixel) {
    Curve& curve = selectedCurve();
    const Vector2 target = plot.toPoint(plot.clamp(pixel));
    const int last = curve.points.size() - 1;
    if (drag->pointIndex == 0) {
        curve.points[0] = {std::min(target.x, curve.points[1].x - MIN_POINT_GAP), target.y};
    } else if (drag->pointIndex == last) {
        curve.points[last] = {std::max(target.x, curve.points[last - 1].x + MIN_POINT_GAP), target.y};
    } else if (drag->interval) {
        // An inner point exists only while the mouse is within its interval.
        if (drag->pointIndex) {
            curve.points.erase(*drag->pointIndex);
        }
        drag->pointIndex = drag->interval->contains(target.x) ? insertPoint(curve, target) : std::nullopt;
    }
    reportChanged({selectedChannel});
}

bool CurvePanel::continuesDrag() {
    if (drag && drag->pointIndex && *drag->pointIndex >= selectedCurve().points.size()) {
        drag.reset();
    }
    return drag.hasValue();
}

void CurvePanel::releaseButton() {
    drag.reset();
    if (HasCapture()) {
        ReleaseMouse();
    }
}

Vector2 CurvePanel::pointOnCurve(const wxPoint& pixel) const {
    const float input = plot.toPoint(pixel).x;
    return {input, curves[selectedChannel](input)};
}

Optional<int> CurvePanel::findPointNear(const wxPoint& pixel) const {
    const Stack<Vector2>& points = curves[selectedChannel].points;
    Optional<int> nearest;
    std::int64_t smallest = sqr(REACH);
    for (int index = 0; index < points.size(); ++index) {
        if (const std::int64_t distance = distanceSquared(pixel, plot.toPixel(points[index])); distance < smallest) {
            smallest = distance;
            nearest = index;
        }
    }
    return nearest;
}

} // namespace Tamrix::Wx
