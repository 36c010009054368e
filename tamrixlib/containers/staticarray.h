#pragma once

#include <type_traits>

namespace Tamrix {

/// N elements held inline. An aggregate: `StaticArray<int, 3> sizes = {1, 2, 3};`
template <typename T, int N>
struct StaticArray {
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    T items[N];

    static constexpr int size() { return N; }
    constexpr T* data() { return items; }
    constexpr const T* data() const { return items; }

    constexpr T& operator[](const int index) { return items[index]; }
    constexpr const T& operator[](const int index) const { return items[index]; }
    constexpr T& front() { return items[0]; }
    constexpr const T& front() const { return items[0]; }
    constexpr T& back() { return items[N - 1]; }
    constexpr const T& back() const { return items[N - 1]; }
    constexpr T* begin() { return items; }
    constexpr const T* begin() const { return items; }
    constexpr T* end() { return items + N; }
    constexpr const T* end() const { return items + N; }

    constexpr void fill(const T& value) {
        for (T& item : items) {
            item = value;
        }
    }

    bool operator==(const StaticArray&) const = default;
};

template <typename T, typename... TRest>
StaticArray(T, TRest...) -> StaticArray<T, 1 + sizeof...(TRest)>;

} // namespace Tamrix
