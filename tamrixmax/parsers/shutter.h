#pragma once

// The times at which motion is sampled: spread evenly over the shutter interval, both ends included.

#include "tamrixmax/core/renderparams.h"

namespace Tamrix {

/// In ticks, of sample 0 to `segments`.
inline float getExactSampleTime(const RenderParams& params, const int sample, const int segments) {
    const float fraction = float(sample) / float(segments);
    return float(params.shutterOpen) * (1.f - fraction) + float(params.shutterClose) * fraction;
}

/// Rounds towards zero.
inline TimeValue toTimeValue(const float ticks) {
    return std::abs(ticks) < 0x1p31f ? TimeValue(ticks) : TIME_NegInfinity;
}

/// What has no segments is sampled once, at the time of the frame.
inline TimeValue getSampleTime(const RenderParams& params, const int sample, const int segments) {
    return segments < 1 ? params.time : toTimeValue(getExactSampleTime(params, sample, segments));
}

/// Whether something of that validity may change while the shutter is open.
inline bool changesDuringShutter(const RenderParams& params, const Interval& validity) {
    return !validity.InInterval(params.getShutterInterval());
}

} // namespace Tamrix
