#include "tamrixlib/hashes/fasthash.h"

#include "tamrixlib/math/xorshift.h"

#include <span>

namespace Tamrix {

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xCBF29CE484222325;
constexpr std::uint64_t FNV_PRIME = 0x100000001B3;

} // namespace

std::uint64_t Utils::hash(const void* const data, const std::uint64_t length) {
    return hash(data, length, FNV_OFFSET_BASIS);
}

std::uint64_t Utils::hash(const void* const data, const std::uint64_t length, const std::uint64_t before) {
    std::uint64_t result = before;
    for (const std::uint64_t byte : std::span(static_cast<const std::uint8_t*>(data), length)) {
        result = Xorshift::step((result ^ (byte | byte << 32)) * FNV_PRIME);
    }
    return result;
}

} // namespace Tamrix
