#pragma once

#include "tamrixlib/api.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace Tamrix {

namespace Utils {

/// A well-mixed state for a xorshift64* generator: never 0, and another one for each seed.
TAMRIXLIB_API std::uint64_t hashSeed(std::uint32_t seed);

} // namespace Utils

/// The xorshift64* generator. What it yields for a seed shapes saved scenes, so it must never change.
class Xorshift {
public:
    explicit Xorshift(const std::uint32_t seed) : state(Utils::hashSeed(seed)) {}

    /// The permutation that takes a state to the next. Hashes and packed files depend on it too.
    static constexpr std::uint64_t step(std::uint64_t bits) {
        bits ^= bits >> 12;
        bits ^= bits << 25;
        return bits ^ bits >> 27;
    }

    std::uint64_t next() {
        state = step(state);
        return state * 0x2545F4914F6CDD1D;
    }

    /// In [0, 1), from the lower half of one step.
    float nextFloat() { return toUnitFloat(static_cast<std::uint32_t>(next())); }

    /// In [0, 1), from the upper and the lower half of one step.
    std::pair<float, float> nextFloatPair() {
        const std::uint64_t bits = next();
        return {toUnitFloat(static_cast<std::uint32_t>(bits >> 32)), toUnitFloat(static_cast<std::uint32_t>(bits))};
    }

private:
    /// The top 23 bits become the mantissa of a number between 1 and 2.
    static float toUnitFloat(const std::uint32_t bits) {
        return std::bit_cast<float>(std::bit_cast<std::uint32_t>(1.f) | bits >> 9) - 1.f;
    }

    std::uint64_t state;
};

} // namespace Tamrix
