#pragma once

#include "tamrixlib/math/vector2.h"

#include <cstdint>

namespace Tamrix::Engine {

/// 2^64 over the golden ratio. Its multiples lie far apart for neighbouring factors.
inline constexpr std::uint64_t GOLDEN_STEP = 0x9e3779b97f4a7c15u;

/// Spreads the bits of a number over all of the result; the finaliser of SplitMix64.
constexpr std::uint64_t mixBits(std::uint64_t x) {
    x = (x ^ x >> 30) * 0xbf58476d1ce4e5b9u;
    x = (x ^ x >> 27) * 0x94d049bb133111ebu;
    return x ^ x >> 31;
}

/// The random numbers of one path. They depend only on the stream and the index, never on the thread. Each pair is a
/// point of its own shuffled and scrambled Sobol sequence (Burley, "Practical Hash-based Owen Scrambling", 2020), so
/// that the paths of a stream spread evenly.
class Sampler {
public:
    Sampler(const std::uint64_t stream, const std::uint32_t index)
        : stream(mixBits(stream)), reversedIndex(reverseBits(index)) {}

    /// Lines the numbers of a bounce up across paths, however many the bounces before it took.
    void beginBounce(const int bounce) { dimension = std::uint64_t(bounce + 1) << 32; }

    Vector2 nextPair() {
        const std::uint64_t shuffle = mixBits(stream + ++dimension * GOLDEN_STEP);
        const std::uint64_t seeds = mixBits(shuffle);
        const std::uint32_t index = reverseBits(scramble(reversedIndex, std::uint32_t(shuffle)));
        return {toFraction(scramble(index, std::uint32_t(seeds))),
                toFraction(scramble(getSecondSobolDigits(index), std::uint32_t(seeds >> 32)))};
    }

    float next() { return nextPair().x; }

private:
    static constexpr std::uint32_t reverseBits(std::uint32_t x) {
        x = (x & 0xaaaaaaaau) >> 1 | (x & 0x55555555u) << 1;
        x = (x & 0xccccccccu) >> 2 | (x & 0x33333333u) << 2;
        x = (x & 0xf0f0f0f0u) >> 4 | (x & 0x0f0f0f0fu) << 4;
        return __builtin_bswap32(x);
    }

    /// Each bit is flipped by the seed and the bits below it alone.
    static constexpr std::uint32_t scramble(std::uint32_t x, const std::uint32_t seed) {
        x ^= x * 0x3d20adeau;
        x = (x + seed) * (seed >> 16 | 1u);
        x ^= x * 0x05526c56u;
        return x ^ x * 0x53a22864u;
    }

    /// The product with Pascal's triangle modulo 2. The lowest bit is the first digit.
    static constexpr std::uint32_t getSecondSobolDigits(std::uint32_t x) {
        x ^= (x & 0xaaaaaaaau) >> 1;
        x ^= (x & 0xccccccccu) >> 2;
        x ^= (x & 0xf0f0f0f0u) >> 4;
        x ^= (x & 0xff00ff00u) >> 8;
        return x ^ x >> 16;
    }

    static constexpr float toFraction(const std::uint32_t digits) { return float(reverseBits(digits) >> 8) * 0x1p-24f; }

    std::uint64_t stream;
    std::uint32_t reversedIndex;
    std::uint64_t dimension = 0;
};

} // namespace Tamrix::Engine
