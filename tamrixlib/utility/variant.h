#pragma once

#include "tamrixlib/common/check.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace Tamrix {

namespace Detail {

template <typename T, typename... TCandidates>
concept OneOf = (std::is_same_v<std::remove_cvref_t<T>, TCandidates> || ...);

} // namespace Detail

/// One of the alternatives, or nothing. Reading an alternative that is not held is an internal error.
template <typename... TAlternatives>
class Variant {
public:
    /// The index of a Variant that holds nothing.
    static constexpr int EMPTY = sizeof...(TAlternatives);

    Variant() : storage(std::in_place_index<EMPTY>) {}

    template <Detail::OneOf<TAlternatives...> T>
    Variant(T&& value) : storage(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(value)) {}

    int index() const { return storage.valueless_by_exception() ? EMPTY : static_cast<int>(storage.index()); }
    bool isEmpty() const { return index() == EMPTY; }

    template <typename T>
    bool holds() const {
        return std::holds_alternative<T>(storage);
    }

    template <typename T>
    T& get() {
        return held(std::get_if<T>(&storage));
    }
    template <typename T>
    const T& get() const {
        return held(std::get_if<T>(&storage));
    }
    template <int INDEX>
    auto& get() {
        return held(std::get_if<INDEX>(&storage));
    }
    template <int INDEX>
    const auto& get() const {
        return held(std::get_if<INDEX>(&storage));
    }

    /// Switches to a default-constructed alternative, unless that one is held already.
    void setIndex(const int wanted) {
        TAMRIX_CHECK(wanted >= 0 && wanted <= EMPTY);
        if (wanted != index()) {
            [&]<int... INDICES>(std::integer_sequence<int, INDICES...>) {
                ((wanted == INDICES ? void(storage.template emplace<INDICES>()) : void()), ...);
            }
            (std::make_integer_sequence<int, EMPTY + 1>());
        }
    }

    void reset() { storage.template emplace<EMPTY>(); }

    /// Calls the visitor with the alternative that is held.
    template <typename TVisitor>
    decltype(auto) visit(TVisitor&& visitor) {
        return visitFrom<0>(storage, visitor);
    }
    template <typename TVisitor>
    decltype(auto) visit(TVisitor&& visitor) const {
        return visitFrom<0>(storage, visitor);
    }

    bool operator==(const Variant& other) const { return storage == other.storage; }

private:
    template <typename T>
    static T& held(T* alternative) {
        TAMRIX_CHECK(alternative != nullptr);
        return *alternative;
    }

    template <int INDEX, typename TStorage, typename TVisitor>
    static decltype(auto) visitFrom(TStorage& from, TVisitor& visitor) {
        if (auto* alternative = std::get_if<INDEX>(&from)) {
            return visitor(*alternative);
        }
        if constexpr (INDEX + 1 < EMPTY) {
            return visitFrom<INDEX + 1>(from, visitor);
        } else {
            Detail::throwException("Visiting Variant without type");
        }
    }

    std::variant<TAlternatives..., std::monostate> storage;
};

} // namespace Tamrix
