#include "tamrixlib/io/packkeystream.h"

#include "tamrixlib/math/xorshift.h"

namespace Tamrix {

namespace {

constexpr uint32_t TEA_ROUND_CONSTANT = 0x9E3779B9;
constexpr uint32_t TEA_CYCLES = 6;
constexpr int WARM_UP_STEPS = 4;

constinit PackKey packKey;

} // namespace

void setPackKey(const PackKey& key) {
    packKey = key;
}

PackKey getPackKey() {
    return packKey;
}

uint64_t mixPackSeed(const uint32_t seed) {
    const auto& key = packKey.words;
    uint32_t a = seed ^ packKey.whitening[1];
    uint32_t b = seed ^ (seed >> 16) ^ packKey.whitening[0];
    for (uint32_t cycle = 1; cycle <= TEA_CYCLES; ++cycle) {
        const uint32_t sum = cycle * TEA_ROUND_CONSTANT;
        a += ((b << 4) + key[0]) ^ (b + sum) ^ ((b >> 5) + key[1]);
        b += ((a << 4) + key[2]) ^ (a + sum) ^ ((a >> 5) + key[3]);
    }
    return advancePackKeystream(uint64_t{a} << 32 | b, WARM_UP_STEPS);
}

uint64_t advancePackKeystream(uint64_t state, const int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        state = Xorshift::step(state);
    }
    return state;
}

uint64_t applyPackKeystream(uint64_t state, uint8_t* bytes, const int64_t count) {
    const uint8_t multiplier = packKey.multiplier;
    for (int64_t i = 0; i < count; ++i) {
        state = Xorshift::step(state);
        bytes[i] ^= static_cast<uint8_t>(state * multiplier);
    }
    return state;
}

} // namespace Tamrix
