#pragma once

#include <cmath>
#include <cstdint>

namespace Tamrix {

/// The stripe of the material editor's sample that a coordinate times the number of stripes falls in: its whole part,
/// counted round modulo 2^32. Every float has one. A coordinate that is not finite falls in the first stripe, and so
/// does one too large for a 64-bit integer: such floats are multiples of 2^40, which the count round takes to 0.
inline std::uint32_t getSampleStripe(const float scaled) {
    constexpr float INT64_END = 9223372036854775808.f;
    return std::abs(scaled) < INT64_END ? std::uint32_t(std::int64_t(scaled)) : 0;
}

} // namespace Tamrix
