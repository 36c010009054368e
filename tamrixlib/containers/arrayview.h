#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace Tamrix {

namespace Detail {

template <typename TContainer>
using ElementOf = std::remove_pointer_t<decltype(std::declval<TContainer&>().data())>;

/// A container whose elements can be seen as T: const may be added, nothing else.
template <typename TContainer, typename T>
concept ViewableAs = std::is_same_v<ElementOf<TContainer>, T> || std::is_same_v<const ElementOf<TContainer>, T>;

} // namespace Detail

/// Contiguous elements that somebody else owns. Pass it by value.
template <typename T>
class ArrayView {
public:
    using value_type = std::remove_const_t<T>;
    using iterator = T*;
    using const_iterator = T*;

    constexpr ArrayView() = default;
    constexpr ArrayView(T* items, const std::int64_t count) : items(items), count(count) {}

    template <std::size_t N>
    constexpr ArrayView(T (&array)[N]) : items(array), count(N) {}

    /// For arguments only: the list dies at the end of the statement.
    constexpr ArrayView(const std::initializer_list<value_type>& list) requires std::is_const_v<T>
        : ArrayView(list.begin(), static_cast<std::int64_t>(list.size())) {}

    template <Detail::ViewableAs<T> TContainer>
    constexpr ArrayView(TContainer&& container)
        : items(container.data()), count(static_cast<std::int64_t>(container.size())) {}

    constexpr T* data() const { return items; }
    constexpr std::int64_t size() const { return count; }
    constexpr bool isEmpty() const { return count == 0; }

    constexpr T& operator[](const std::int64_t index) const { return items[index]; }
    constexpr T& front() const { return items[0]; }
    constexpr T& back() const { return items[count - 1]; }
    constexpr T* begin() const { return items; }
    constexpr T* end() const { return items + count; }

    constexpr ArrayView subView(const std::int64_t start, const std::int64_t length) const {
        return ArrayView(items + start, length);
    }
    constexpr ArrayView subView(const std::int64_t start) const { return subView(start, count - start); }

    /// The index of the first element equal to the value, or -1.
    template <typename TValue>
    constexpr std::int64_t indexOf(const TValue& value) const {
        for (std::int64_t i = 0; i < count; ++i) {
            if (items[i] == value) {
                return i;
            }
        }
        return -1;
    }

    template <typename TValue>
    constexpr bool contains(const TValue& value) const {
        return indexOf(value) >= 0;
    }

    /// Compares the elements, not the addresses.
    constexpr bool hasSameItems(const ArrayView<const T> other) const {
        if (count != other.size()) {
            return false;
        }
        if constexpr (std::is_integral_v<T>) {
            if (!std::is_constant_evaluated() && count > 0) {
                return std::memcmp(items, other.data(), static_cast<std::size_t>(count) * sizeof(T)) == 0;
            }
        }
        for (std::int64_t i = 0; i < count; ++i) {
            if (!(items[i] == other[i])) {
                return false;
            }
        }
        return true;
    }

private:
    T* items = nullptr;
    std::int64_t count = 0;
};

} // namespace Tamrix
