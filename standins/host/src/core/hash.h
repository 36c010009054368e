#pragma once

#include <cstdint>
#include <span>

namespace HostStandin {

inline constexpr std::uint64_t FNV_OFFSET_BASIS = 0xCBF29CE484222325;

/// 64-bit FNV-1a, continued from `hash`.
inline std::uint64_t fnv1a(const std::span<const std::byte> bytes, std::uint64_t hash = FNV_OFFSET_BASIS) {
    constexpr std::uint64_t PRIME = 0x100000001B3;
    for (const std::byte byte : bytes) {
        hash = (hash ^ static_cast<std::uint64_t>(byte)) * PRIME;
    }
    return hash;
}

} // namespace HostStandin
