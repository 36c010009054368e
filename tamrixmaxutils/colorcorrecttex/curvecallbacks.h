#pragma once

#include "tamrixlibwx/curves/curvepanelcallbacks.h"

#include <host/types.h>

class IParamBlock2;
class Texmap;

namespace Tamrix {

/// What the curve dialog of a colour-correction map asks of it: a histogram of its input, and where edits go.
class ColorCorrectCurveCallbacks final : public Wx::CurvePanelCallbacks {
public:
    ColorCorrectCurveCallbacks(IParamBlock2* block, Texmap* input, TimeValue time)
        : block(block), input(input), time(time) {}

    /// Of the map that the dialog edits.
    const IParamBlock2* getBlock() const { return block; }
    void setInput(Texmap* const map) { input = map; }

    Histogram getHistogram(const Range<float>& inputRange, CurveChannel channel, int binCount) override;
    Optional<std::int64_t> getHistogramRefreshInterval() override { return {}; }
    /// The map has no picture of its own to pick from.
    Optional<Rgb> getPickedColor(wxPoint) override { return {}; }
    void onCurveChanged(CurveChannel channel, Curve curve) override;
    std::int64_t getCurveChangeDelay() override { return CHANGE_DELAY_MS; }

private:
    static constexpr std::int64_t CHANGE_DELAY_MS = 100;

    IParamBlock2* const block;
    Texmap* input;
    const TimeValue time;
};

} // namespace Tamrix
