#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tamrix {

/// Maps [0, 1] to [0, 255] and clamps the rest. NaN becomes 0.
inline float channelToByteRange(const float channel) {
    return channel > 0.f ? std::min(channel, 1.f) * 255.f : 0.f;
}

/// Maps a byte back to [0, 1].
constexpr float byteToChannel(const std::uint8_t byte) {
    return static_cast<float>(byte) / 255.f;
}

/// The nearest byte; ties go to the even one.
inline std::uint8_t channelToByte(const float channel) {
    return static_cast<std::uint8_t>(std::lrint(channelToByteRange(channel)));
}

} // namespace Tamrix
