#pragma once

#include <concepts>
#include <cstdint>

namespace Tamrix {

/// A set of the values of an enum, each of which is a bit mask: `Flags<Style> style = {Style::BOLD, Style::WIDE};`
template <typename TEnum>
class Flags {
public:
    constexpr Flags() = default;

    template <std::same_as<TEnum>... TMore>
    constexpr Flags(const TEnum flag, const TMore... more)
        : bits((static_cast<std::int32_t>(flag) | ... | static_cast<std::int32_t>(more))) {}

    constexpr explicit Flags(const std::int32_t raw) : bits(raw) {}

    constexpr bool has(const TEnum flag) const { return hasAny(flag); }
    constexpr bool hasAny(const Flags flags) const { return (bits & flags.bits) != 0; }
    constexpr bool hasAll(const Flags flags) const { return (bits & flags.bits) == flags.bits; }
    constexpr bool isEmpty() const { return bits == 0; }
    constexpr std::int32_t raw() const { return bits; }

    constexpr void set(const Flags flags, const bool on = true) { bits = on ? bits | flags.bits : bits & ~flags.bits; }
    constexpr void unset(const Flags flags) { set(flags, false); }

    constexpr Flags& operator|=(const Flags flags) { return *this = *this | flags; }
    friend constexpr Flags operator|(const Flags a, const Flags b) { return Flags(a.bits | b.bits); }
    friend constexpr Flags operator&(const Flags a, const Flags b) { return Flags(a.bits & b.bits); }
    constexpr bool operator==(const Flags&) const = default;

private:
    std::int32_t bits = 0;
};

} // namespace Tamrix
