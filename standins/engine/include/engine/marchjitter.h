#pragma once

#include <bit>
#include <cstdint>

namespace Tamrix::Detail {

/// The generator that jitters the steps of a march through a grid of voxels: PCG32 with its XSH-RR output. The
/// application's media and the media of scene files march alike, so that both show the same noise.
class MarchJitter {
public:
    static constexpr std::uint64_t MULTIPLIER = 0x5851F42D4C957F2DULL;
    static constexpr std::uint64_t INCREMENT = 2675;

    explicit MarchJitter(const std::uint32_t seed) : state(std::uint64_t(seed) + INCREMENT) {}

    /// In [0, 1).
    float next() {
        state = state * MULTIPLIER + INCREMENT;
        const auto xorshifted = std::uint32_t(((state >> 45) ^ (state >> 27)) & 0xFFFFFFFFu);
        const auto rotation = std::uint32_t(state >> 59);
        const std::uint32_t output = (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
        return std::bit_cast<float>((output >> 9) | 0x3F800000u) - 1.f;
    }

private:
    std::uint64_t state;
};

} // namespace Tamrix::Detail
