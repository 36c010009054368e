#pragma once

// The scrambling of pack files. It keeps assets from casual view; it is no encryption.

#include "tamrixlib/api.h"

#include <array>
#include <cstdint>

namespace Tamrix {

/// The values on which the reader and the packing tool must agree.
struct PackKey {
    std::array<uint32_t, 4> words = {0x7A1C94E3, 0x2F68B05D, 0xC3D7418A, 0x95E20B76};
    std::array<uint32_t, 2> whitening = {0x4B8F36D1, 0xE0597CA2};
    uint8_t multiplier = 0x9D;
};

/// The library's setting. Change it only while no pack is open.
TAMRIXLIB_API void setPackKey(const PackKey& key);
TAMRIXLIB_API PackKey getPackKey();

/// The state in which the keystreams of a pack with this seed begin.
TAMRIXLIB_API uint64_t mixPackSeed(uint32_t seed);

/// The state `count` bytes further on. Takes a step for each of them.
TAMRIXLIB_API uint64_t advancePackKeystream(uint64_t state, int64_t count);

/// Scrambles or, which is the same, unscrambles bytes in place. Returns the state after them.
TAMRIXLIB_API uint64_t applyPackKeystream(uint64_t state, uint8_t* bytes, int64_t count);

} // namespace Tamrix
