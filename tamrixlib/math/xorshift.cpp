#include "tamrixlib/math/xorshift.h"

namespace Tamrix {

namespace {

/// Robert Jenkins's integer hash, a permutation of the 32-bit numbers.
std::uint32_t scramble(std::uint32_t x) {
    x = (x + 0x7ED55D16) + (x << 12);
    x = (x ^ 0xC761C23C) ^ (x >> 19);
    x = (x + 0x165667B1) + (x << 5);
    x = (x + 0xD3A2646C) ^ (x << 9);
    x = (x + 0xFD7046C5) + (x << 3);
    return (x ^ 0xB55A4F09) ^ (x >> 16);
}

} // namespace

std::uint64_t Utils::hashSeed(const std::uint32_t seed) {
    // The halves always differ, so they are never both 0; and a xorshift step makes 0 only from 0.
    const std::uint64_t state = std::uint64_t{scramble(seed)} << 32 | scramble(~seed);
    return Xorshift::step(Xorshift::step(Xorshift::step(state)));
}

} // namespace Tamrix
