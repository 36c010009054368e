#pragma once

#include "tamrixlib/containers/string.h"

#include <variant>

namespace Tamrix {

namespace Detail {

template <typename TValue, typename T, typename TExpected>
concept ExpectedValue = !std::is_same_v<std::remove_cvref_t<TValue>, TExpected> && std::is_convertible_v<TValue, T>;

} // namespace Detail

/// Marks the error side of an Expected: `return makeUnexpected("Cannot open the key");`
template <typename TError>
struct Unexpected {
    TError error;
};

template <typename TError>
Unexpected<std::decay_t<TError>> makeUnexpected(TError&& error) {
    return {std::forward<TError>(error)};
}

/// A value, or the reason why there is none. Test it before reading either side.
template <typename T, typename TError = String>
class Expected {
public:
    template <Detail::ExpectedValue<T, Expected> TValue = T>
    Expected(TValue&& value) : storage(std::in_place_index<VALUE>, std::forward<TValue>(value)) {}

    template <typename TReason>
    Expected(Unexpected<TReason> failure) : storage(std::in_place_index<FAILURE>, std::move(failure.error)) {}

    bool hasValue() const { return storage.index() == VALUE; }
    explicit operator bool() const { return hasValue(); }

    T& value() & { return std::get<VALUE>(storage); }
    const T& value() const& { return std::get<VALUE>(storage); }
    T value() && { return std::move(value()); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T operator*() && { return std::move(value()); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <typename TFallback = T>
    T valueOr(TFallback&& fallback) const {
        return hasValue() ? value() : T(std::forward<TFallback>(fallback));
    }

    const TError& error() const { return std::get<FAILURE>(storage); }

private:
    static constexpr std::size_t FAILURE = 0;
    static constexpr std::size_t VALUE = 1;

    std::variant<TError, T> storage;
};

/// Success, which is `{}`, or the reason of the failure.
template <typename TError>
class Expected<void, TError> {
public:
    Expected() = default;

    template <typename TReason>
    Expected(Unexpected<TReason> failure) : outcome(std::move(failure)) {}

    bool hasValue() const { return outcome.hasValue(); }
    explicit operator bool() const { return hasValue(); }
    const TError& error() const { return outcome.error(); }

private:
    Expected<std::monostate, TError> outcome = std::monostate();
};

} // namespace Tamrix
