#include "tamrixlib/hashes/fasthash.h"

#include "tamrixlib/math/xorshift.h"

#include <span>

namespace Tamrix {

std::uint64_t Utils::hash(const void* const data, const std::uint64_t length) {
    constexpr std::uint64_t FNV_OFFSET_BASIS = 0xCBF29CE484222325;
    constexpr std::uint64_t FNV_PRIME = 0x100000001B3;
    std::uint64_t result = FNV_OFFSET_BASIS;
    for (const std::uint64_t byte : std::span(static_cast<const std::uint8_t*>(data), length)) {
        result = Xorshift::step((result ^ (byte | byte << 32)) * FNV_PRIME);
    }
    return result;
}

} // namespace Tamrix
