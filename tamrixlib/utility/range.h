#pragma once

namespace Tamrix {

/// The values from min to max, both included.
template <typename T>
struct Range {
    T min = T();
    T max = T();

    constexpr T size() const { return max - min; }
    constexpr bool contains(const T& value) const { return min <= value && value <= max; }
    constexpr T clamp(const T& value) const { return value < min ? min : (max < value ? max : value); }
    constexpr bool operator==(const Range&) const = default;
};

} // namespace Tamrix
