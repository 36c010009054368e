#pragma once

#include <cstdint>

namespace Tamrix {

/// A display colour of eight bits per channel.
struct RgbBytes {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr bool operator==(const RgbBytes&) const = default;
};

} // namespace Tamrix
