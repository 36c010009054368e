#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/scalar.h"

namespace Tamrix {

/// The two samples that a shutter time lies between, of samples spread evenly over the shutter interval.
struct SegmentTime {
    int first = 0;
    int second = 0;
    float blend = 0.f;

    constexpr SegmentTime(const int segmentCount, const float time) {
        if (segmentCount > 0) {
            const float scaled = saturate(time) * float(segmentCount);
            first = clamp(int(scaled), 0, segmentCount - 1);
            second = first + 1;
            blend = scaled - float(first);
        }
    }
};

/// The shutter time at which one moment stands for the whole interval.
inline constexpr float MID_SHUTTER = 0.5f;

/// A value that may change while the shutter is open. Shutter times run from 0 to 1.
template <typename T>
struct AnimatedType {
    /// Spread evenly over the shutter interval. Empty when the value is static.
    Stack<T> samples;

    /// Counts only while there are no samples.
    T value = {};

    AnimatedType() = default;
    AnimatedType(const T& value) : value(value) {}

    bool isAnimated() const { return samples.size() > 1; }
    int getSegmentCount() const { return isAnimated() ? samples.size() - 1 : 0; }

    /// One sample more than segments; no samples at all for less than one segment.
    void setSegmentCount(const int count) { samples.resize(count < 1 ? 0 : count + 1, value); }

    /// A sample from 0 to the segment count, or the static value.
    T& operator[](const int sample) { return samples.isEmpty() ? value : samples[sample]; }
    const T& operator[](const int sample) const { return samples.isEmpty() ? value : samples[sample]; }

    /// Blends linearly between the samples.
    T at(const float time) const {
        if (!isAnimated()) {
            return (*this)[0];
        }
        const SegmentTime segment(getSegmentCount(), time);
        return lerp(samples[segment.first], samples[segment.second], segment.blend);
    }

    bool operator==(const AnimatedType&) const = default;
};

} // namespace Tamrix
