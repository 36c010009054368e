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

/// The `draw`-th of a series of fractions in [0, 1) that one hash stands for, each well mixed and apart from the
/// others. It keeps the top 24 bits, which a float holds exactly.
constexpr float drawFraction(const std::uint64_t hash, const std::uint64_t draw) {
    return float(mixBits(hash + draw * GOLDEN_STEP) >> 40) * 0x1p-24f;
}

/// The values of Prop::RANDOM_SAMPLER.
enum class RandomSampler { TEA = 1, XORSHIFT128 = 2, XORSHIFT_STAR = 3, STRATIFIED = 4, IMPROVED = 5, PSYCHO = 6 };

/// The random numbers of one path. They depend only on the stream and the index, never on the thread. By default each
/// pair is a point of its own shuffled and scrambled Sobol sequence (Burley, "Practical Hash-based Owen Scrambling",
/// 2020), so that the paths of a stream spread evenly. Stratified ones are the plain Sobol points of the path, shifted
/// as a whole for each stream and dimension (Cranley and Patterson). The others are independent numbers of a
/// generator per path: the Tiny Encryption Algorithm of a counter (Zafar, Olano and Curtis), Marsaglia's xorshift128
/// or Vigna's xorshift64*.
class Sampler {
public:
    Sampler(const std::uint64_t stream, const std::uint32_t index, const RandomSampler kind = RandomSampler::IMPROVED)
        : stream(mixBits(stream)),
          reversedIndex(reverseBits(index)),
          kind(kind),
          state(mixBits(this->stream ^ mixBits(std::uint64_t(index) + 1))) {
        state = state ? state : GOLDEN_STEP;
    }

    /// Lines the numbers of a bounce up across paths, however many the bounces before it took.
    void beginBounce(const int bounce) { dimension = std::uint64_t(bounce + 1) << 32; }

    Vector2 nextPair() {
        switch (kind) {
        case RandomSampler::TEA:
            return nextFromTea();
        case RandomSampler::XORSHIFT128:
            return nextFromXorshift128();
        case RandomSampler::XORSHIFT_STAR:
            return nextFromXorshiftStar();
        case RandomSampler::STRATIFIED:
            return nextStratified();
        case RandomSampler::IMPROVED:
        case RandomSampler::PSYCHO:
            break;
        }
        return nextScrambled();
    }

    float next() { return nextPair().x; }

private:
    Vector2 nextScrambled() {
        const std::uint64_t shuffle = mixBits(stream + ++dimension * GOLDEN_STEP);
        const std::uint64_t seeds = mixBits(shuffle);
        const std::uint32_t index = reverseBits(scramble(reversedIndex, std::uint32_t(shuffle)));
        return {toFraction(scramble(index, std::uint32_t(seeds))),
                toFraction(scramble(getSecondSobolDigits(index), std::uint32_t(seeds >> 32)))};
    }

    Vector2 nextStratified() {
        const std::uint64_t shift = mixBits(stream + ++dimension * GOLDEN_STEP);
        const std::uint32_t index = reverseBits(reversedIndex);
        const float x = toFraction(index) + float(std::uint32_t(shift) >> 8) * 0x1p-24f;
        const float y = toFraction(getSecondSobolDigits(index)) + float(std::uint32_t(shift >> 32) >> 8) * 0x1p-24f;
        return {x - float(x >= 1.f), y - float(y >= 1.f)};
    }

    Vector2 nextFromTea() {
        constexpr std::uint32_t DELTA = 0x9e3779b9u;
        constexpr int ROUNDS = 16;
        std::uint32_t v0 = std::uint32_t(state);
        std::uint32_t v1 = std::uint32_t(++counter);
        const std::uint32_t key[4] = {std::uint32_t(stream), std::uint32_t(stream >> 32), 0xa341316cu, 0xc8013ea4u};
        std::uint32_t sum = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            sum += DELTA;
            v0 += ((v1 << 4) + key[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key[1]);
            v1 += ((v0 << 4) + key[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key[3]);
        }
        return {toUnit(v0), toUnit(v1)};
    }

    Vector2 nextFromXorshift128() {
        // The four words of the state are the two halves of `state` and of `counter`, which start from the seed.
        if (counter == 0) {
            counter = mixBits(state) | 1u;
        }
        const auto step = [this] {
            std::uint32_t words[4] = {std::uint32_t(state), std::uint32_t(state >> 32), std::uint32_t(counter),
                                      std::uint32_t(counter >> 32)};
            std::uint32_t t = words[0] ^ (words[0] << 11);
            const std::uint32_t w = words[3];
            const std::uint32_t result = w ^ (w >> 19) ^ t ^ (t >> 8);
            state = std::uint64_t(words[1]) | std::uint64_t(words[2]) << 32;
            counter = std::uint64_t(w) | std::uint64_t(result) << 32;
            return result;
        };
        const std::uint32_t first = step();
        return {toUnit(first), toUnit(step())};
    }

    Vector2 nextFromXorshiftStar() {
        const auto step = [this] {
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            return std::uint32_t((state * 0x2545f4914f6cdd1du) >> 32);
        };
        const std::uint32_t first = step();
        return {toUnit(first), toUnit(step())};
    }

    static constexpr float toUnit(const std::uint32_t bits) { return float(bits >> 8) * 0x1p-24f; }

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
    RandomSampler kind;
    std::uint64_t dimension = 0;
    /// Of the generators, which never let it be 0.
    std::uint64_t state;
    std::uint64_t counter = 0;
};

} // namespace Tamrix::Engine
