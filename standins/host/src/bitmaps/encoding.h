#pragma once

// Between linear colours and the numbers of files and screens.

#include <host/color.h>
#include <host/gamma.h>

#include <limits>

namespace HostStandin {

/// With `gamma` applied to red, green and blue. Gamma 1 keeps negative values.
inline AColor encoded(AColor color, const float gamma) {
    for (int i = 0; gamma != 1.f && i < 3; ++i) {
        color[i] = color[i] > 0.f ? std::pow(color[i], 1.f / gamma) : 0.f;
    }
    return color;
}

inline AColor decoded(const AColor& color, const float gamma) {
    return encoded(color, 1.f / gamma);
}

/// Clamped and rounded. What is not a number becomes 0.
template <class Integer>
Integer quantized(const float value) {
    return value > 0.f ? Integer(std::min(value, 1.f) * float(std::numeric_limits<Integer>::max()) + 0.5f) : Integer(0);
}

inline float displayGamma() {
    return gammaMgr.IsEnabled() ? gammaMgr.GetDisplayGamma() : 1.f;
}

} // namespace HostStandin
