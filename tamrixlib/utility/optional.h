#pragma once

#include "tamrixlib/common/check.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace Tamrix {

template <typename T>
class Optional;

namespace Detail {

template <typename T>
inline constexpr bool IS_OPTIONAL = false;

template <typename T>
inline constexpr bool IS_OPTIONAL<Optional<T>> = true;

template <typename T>
concept NotOptional = !IS_OPTIONAL<std::remove_cvref_t<T>>;

template <typename TValue, typename T>
concept OptionalValue = NotOptional<TValue> && std::is_convertible_v<TValue, T>;

constexpr void requireOptionalValue(const bool hasValue) {
    if (!hasValue) {
        throwException("bad_optional_access");
    }
}

} // namespace Detail

/// A value that may be absent; `{}` and `std::nullopt` are the empty one.
/// `value` throws an Exception when there is none, `*` and `->` do not look.
template <typename T>
class Optional {
public:
    constexpr Optional() = default;
    constexpr Optional(std::nullopt_t) {}

    template <Detail::OptionalValue<T> TValue = T>
    constexpr Optional(TValue&& value) : storage(std::in_place, std::forward<TValue>(value)) {}

    constexpr bool hasValue() const { return storage.has_value(); }
    constexpr explicit operator bool() const { return hasValue(); }

    constexpr T& value() & {
        Detail::requireOptionalValue(hasValue());
        return *storage;
    }
    constexpr const T& value() const& {
        Detail::requireOptionalValue(hasValue());
        return *storage;
    }
    constexpr T value() && { return std::move(value()); }

    constexpr T& operator*() & { return *storage; }
    constexpr const T& operator*() const& { return *storage; }
    constexpr T operator*() && { return std::move(*storage); }
    constexpr T* operator->() { return storage.operator->(); }
    constexpr const T* operator->() const { return storage.operator->(); }

    template <typename TFallback = T>
    constexpr T valueOr(TFallback&& fallback) const {
        return storage.value_or(std::forward<TFallback>(fallback));
    }

    template <typename... TArgs>
    constexpr T& emplace(TArgs&&... args) {
        return storage.emplace(std::forward<TArgs>(args)...);
    }

    constexpr void reset() { storage.reset(); }

    constexpr bool operator==(const Optional& other) const { return storage == other.storage; }
    constexpr bool operator==(std::nullopt_t) const { return !hasValue(); }

    template <Detail::NotOptional TValue>
    constexpr bool operator==(const TValue& other) const {
        return hasValue() && *storage == other;
    }

private:
    std::optional<T> storage;
};

/// A reference that may be absent. Assignment rebinds it.
template <typename T>
class Optional<T&> {
public:
    constexpr Optional() = default;
    constexpr Optional(std::nullopt_t) {}
    constexpr Optional(T& referred) : pointer(&referred) {}

    constexpr bool hasValue() const { return pointer != nullptr; }
    constexpr explicit operator bool() const { return hasValue(); }

    constexpr T& value() const {
        Detail::requireOptionalValue(hasValue());
        return *pointer;
    }

    constexpr T& operator*() const { return *pointer; }
    constexpr T* operator->() const { return pointer; }
    constexpr T& valueOr(T& fallback) const { return hasValue() ? *pointer : fallback; }
    constexpr void reset() { pointer = nullptr; }

private:
    T* pointer = nullptr;
};

} // namespace Tamrix
