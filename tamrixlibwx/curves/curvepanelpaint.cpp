#include "tamrixlibwx/clipping.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/curves/curvepanel.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Tamrix::Wx {

namespace {

constexpr RgbBytes PLOT_BACKGROUND = {60, 60, 60};
constexpr RgbBytes GRID = {120, 120, 120};
constexpr int CELLS_PER_UNIT = 8;
constexpr int POINT_RADIUS = 4;

/// In the order of CurveChannel.
constexpr struct {
    RgbBytes curve;
    RgbBytes histogram;
} CHANNEL_COLORS[ColorCurve::CHANNEL_COUNT] = {
    {{0, 0, 0}, {170, 170, 170}},
    {{255, 0, 0}, {220, 100, 100}},
    {{0, 255, 0}, {100, 220, 100}},
    {{0, 0, 255}, {100, 100, 220}},
};

/// Each from 0 to 1. The histogram must have counted something.
Stack<float> getBarHeights(const Histogram& histogram, const HistogramType type) {
    if (type == HistogramType::CUMULATIVE) {
        return histogram.getCumulativeHistogram();
    }
    TAMRIX_CHECK(type == HistogramType::LINEAR || type == HistogramType::LOGARITHMIC);
    const auto measure = [type](const std::uint64_t count) {
        return type == HistogramType::LINEAR ? static_cast<double>(count) : std::log1p(static_cast<double>(count));
    };
    const double tallest = measure(histogram.getLargestBin());
    Stack<float> heights;
    for (const std::uint64_t count : histogram.getBins()) {
        heights.push(static_cast<float>(measure(count) / tallest));
    }
    return heights;
}

void drawBars(wxDC& dc, const wxRect& area, const Stack<float>& heights, const RgbBytes color) {
    for (int column = 0; column < std::min(area.width, heights.size()); ++column) {
        if (const int height = static_cast<int>(static_cast<float>(area.height) * heights[column]); height > 0) {
            fillRect(dc, wxRect(area.x + column, area.y + area.height - height, 1, height), color);
        }
    }
}

void drawGrid(wxDC& dc, const CurvePlot& plot) {
    const wxRect area = plot.getArea();
    const int cells = static_cast<int>(std::ceil(CELLS_PER_UNIT / plot.zoom));
    for (int line = 0; line <= cells; ++line) {
        const int width = line == 0 || line == CELLS_PER_UNIT ? 3 : 1;
        const wxPoint crossing = plot.toPixel(Vector2(static_cast<float>(line) / CELLS_PER_UNIT));
        fillRect(dc, wxRect(crossing.x - width / 2, area.y, width, area.height), GRID);
        fillRect(dc, wxRect(area.x, crossing.y - width / 2, area.width, width), GRID);
    }
}

void drawCurve(wxGraphicsContext& graphics, const CurvePlot& plot, const Curve& curve, const wxPen& pen) {
    const auto vertexAt = [&](const int column) {
        const float input = plot.toPoint({column, 0}).x;
        return wxPoint2DDouble(plot.toPixel({input, std::max(0.f, curve(input))}));
    };
    const wxRect area = plot.getArea();
    wxGraphicsPath path = graphics.CreatePath();
    path.MoveToPoint(vertexAt(0));
    for (int column = area.GetLeft() + 1; column <= area.GetRight(); ++column) {
        path.AddLineToPoint(vertexAt(column));
    }
    graphics.SetPen(pen);
    graphics.StrokePath(path);
}

void drawCurves(wxGraphicsContext& graphics, const CurvePlot& plot, const ColorCurve& curves,
                const CurveChannel selected) {
    const auto draw = [&](const CurveChannel channel, const int width) {
        drawCurve(graphics, plot, curves[channel], wxPen(toWx(CHANNEL_COLORS[static_cast<int>(channel)].curve), width));
    };
    const wxRect area = plot.getArea();
    graphics.Clip(area.x, area.y, area.width, area.height);
    using enum CurveChannel;
    for (const CurveChannel channel : {Master, Red, Green, Blue}) {
        if (channel != selected && !curves[channel].isIdentity()) {
            draw(channel, 1);
        }
    }
    draw(selected, 2);
}

void drawPoint(wxDC& dc, const CurvePlot& plot, const Vector2 point) {
    const wxPoint center = plot.toPixel(point);
    if (plot.getArea().Inflate(1).Contains(center)) {
        dc.DrawCircle(center, POINT_RADIUS);
    }
}

} // namespace

void CurvePanel::onPaint(wxPaintEvent&) {
    wxBufferedPaintDC dc(this);
    const wxRect area = plot.getArea();
    fillRect(dc, GetClientRect(), skin.background);
    fillRect(dc, area, PLOT_BACKGROUND);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    {
        const ScopedClippingRegion clipping(dc, area);
        if (histogram.getLargestBin() > 0) {
            drawBars(dc, area, getBarHeights(histogram, histogramType),
                     CHANNEL_COLORS[static_cast<int>(selectedChannel)].histogram);
        }
        drawGrid(dc, plot);
        dc.DrawLine(plot.toPixel(Vector2::ZERO), plot.toPixel(Vector2(1.f / plot.zoom)));
    }
    if (const std::unique_ptr<wxGraphicsContext> graphics{wxGraphicsContext::Create(dc)}) {
        drawCurves(*graphics, plot, curves, selectedChannel);
    }

    dc.SetBrush(*wxWHITE_BRUSH);
    for (const Vector2 point : selectedCurve().points) {
        drawPoint(dc, plot, point);
    }
    if (hover && !drag) {
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        drawPoint(dc, plot, *hover);
    }
}

} // namespace Tamrix::Wx
