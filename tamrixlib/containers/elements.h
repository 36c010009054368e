#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

/// Lifetime of elements in the raw storage of a container.
namespace Tamrix::Detail {

template <typename T>
void destroyElements(T* items, const std::int64_t count) noexcept {
    if constexpr (!std::is_trivially_destructible_v<T>) {
        for (std::int64_t i = 0; i < count; ++i) {
            items[i].~T();
        }
    }
}

/// Builds element i from `make(i)`. If one throws, those already built are destroyed.
template <typename T, typename TMake>
void constructElements(T* target, const std::int64_t count, const TMake& make) {
    std::int64_t built = 0;
    try {
        for (; built < count; ++built) {
            ::new (static_cast<void*>(target + built)) T(make(built));
        }
    } catch (...) {
        destroyElements(target, built);
        throw;
    }
}

/// Value-initialises, so numbers start at zero.
template <typename T>
void constructDefaultElements(T* target, const std::int64_t count) {
    if constexpr (std::is_arithmetic_v<T>) {
        if (count > 0) {
            std::memset(target, 0, static_cast<std::size_t>(count) * sizeof(T));
        }
    } else {
        constructElements(target, count, [](std::int64_t) { return T(); });
    }
}

template <typename T>
void copyElements(T* target, const T* source, const std::int64_t count) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (count > 0) {
            std::memcpy(static_cast<void*>(target), source, static_cast<std::size_t>(count) * sizeof(T));
        }
    } else {
        constructElements(target, count, [source](const std::int64_t i) -> const T& { return source[i]; });
    }
}

template <typename T>
void moveElements(T* target, T* source, const std::int64_t count) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        copyElements(target, source, count);
    } else {
        constructElements(target, count, [source](const std::int64_t i) -> T&& { return std::move(source[i]); });
    }
}

} // namespace Tamrix::Detail
