#pragma once

#include "tamrixlibwx/curves/curvedialog.h"
#include "tamrixlibwx/widgets/combobox.h"
#include "tests/support/widgets/widgettest.h"

#include <algorithm>

namespace Testing {

/// The owner of a curve panel or dialog. Its image's histogram falls evenly from the first bin to the last.
struct CurveOwner : Tamrix::Wx::CurveDialogCallbacks {
    struct Request {
        Tamrix::Range<float> inputs;
        Tamrix::CurveChannel channel;
        int binCount;
    };

    Tamrix::Histogram getHistogram(const Tamrix::Range<float>& inputs, const Tamrix::CurveChannel channel,
                                   const int binCount) override {
        requests.push_back({inputs, channel, binCount});
        Tamrix::Array<std::uint64_t> bins(binCount);
        for (int bin = 0; bin < binCount; ++bin) {
            bins[bin] = binCount - bin;
        }
        return {std::move(bins), inputs};
    }

    void onCurveChanged(const Tamrix::CurveChannel channel, Tamrix::Curve curve) override {
        changed.push_back(channel);
        curves[channel] = std::move(curve);
    }

    Tamrix::Optional<std::int64_t> getHistogramRefreshInterval() override { return refreshInterval; }
    Tamrix::Optional<Tamrix::Rgb> getPickedColor(wxPoint) override { return color; }
    std::int64_t getCurveChangeDelay() override { return delay; }
    Tamrix::WindowHandle getWindowHandle() override { return {}; }
    Tamrix::Flags<Tamrix::Wx::CurveDialogFeature> getFeatures() override { return features; }
    wxPoint getInitialPosition(wxWindow*) override { return {200, 120}; }
    void storePosition(const wxPoint where) override { position = where; }
    void onWindowCreated(wxWindow* window) override { windows.push_back(window); }
    void onWindowDestroyed(wxWindow* window) override { EXPECT_EQ(std::erase(windows, window), 1u); }

    Tamrix::Optional<std::int64_t> refreshInterval;
    Tamrix::Optional<Tamrix::Rgb> color;
    std::int64_t delay = 0;
    Tamrix::Flags<Tamrix::Wx::CurveDialogFeature> features;

    std::vector<Request> requests;
    std::vector<Tamrix::CurveChannel> changed;
    Tamrix::ColorCurve curves;
    std::vector<wxWindow*> windows;
    wxPoint position = wxDefaultPosition;
};

inline Tamrix::Curve curveThrough(const Tamrix::Stack<Tamrix::Vector2>& points,
                                  const Tamrix::CurveInterpolation interpolation = {}) {
    return {points, interpolation};
}

/// Opens the list and clicks one of its rows.
inline void choose(const Tamrix::Wx::ComboBox* box, const int row) {
    click(centerOf(box));
    click(pointIn(box, 60, 34 + 18 * row));
}

} // namespace Testing

namespace Tamrix {

inline void PrintTo(const Curve& curve, std::ostream* out) {
    for (const Vector2 point : curve.points) {
        *out << '(' << point.x << ", " << point.y << ") ";
    }
    *out << "by rule " << static_cast<int>(curve.interpolation);
}

} // namespace Tamrix
