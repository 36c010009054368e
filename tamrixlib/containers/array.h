#pragma once

#include "tamrixlib/common/memory.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/elements.h"

namespace Tamrix {

/// An owned array with no spare capacity. New elements are value-initialised. Indices are not checked.
template <typename T, typename TSize = int, typename TAllocator = HeapAllocator>
class Array {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    constexpr Array() = default;

    explicit Array(const TSize size) {
        create(size, [size](T* block) { Detail::constructDefaultElements(block, size); });
    }

    Array(const TSize size, const T& value) {
        create(size, [&](T* block) {
            Detail::constructElements(block, size, [&value](std::int64_t) -> const T& { return value; });
        });
    }

    explicit Array(const ArrayView<const T> values) {
        create(static_cast<TSize>(values.size()),
               [values](T* block) { Detail::copyElements(block, values.data(), values.size()); });
    }

    Array(const std::initializer_list<T> values) : Array(ArrayView<const T>(values)) {}
    Array(const Array& other) : Array(other.view()) {}
    Array(Array&& other) noexcept { swap(other); }
    ~Array() { clear(); }

    Array& operator=(const Array& other) {
        if (count != other.count) {
            Array(other).swap(*this);
        } else if (this != &other) {
            for (TSize i = 0; i < count; ++i) {
                items[i] = other.items[i];
            }
        }
        return *this;
    }

    Array& operator=(Array&& other) noexcept {
        Array(std::move(other)).swap(*this);
        return *this;
    }

    TSize size() const { return count; }
    bool isEmpty() const { return count == 0; }
    T* data() { return items; }
    const T* data() const { return items; }
    ArrayView<T> view() { return ArrayView<T>(items, count); }
    ArrayView<const T> view() const { return ArrayView<const T>(items, count); }

    T& operator[](const std::int64_t index) { return items[index]; }
    const T& operator[](const std::int64_t index) const { return items[index]; }
    T& front() { return items[0]; }
    const T& front() const { return items[0]; }
    T& back() { return items[count - 1]; }
    const T& back() const { return items[count - 1]; }
    T* begin() { return items; }
    const T* begin() const { return items; }
    T* end() { return items + count; }
    const T* end() const { return items + count; }

    /// Does nothing when the size stays. Otherwise the elements that fit are carried over only if `keep` is set.
    void resize(const TSize size, const bool keep = true) {
        if (size == count) {
            return;
        }
        Array resized(size);
        for (TSize i = 0; keep && i < count && i < size; ++i) {
            resized.items[i] = std::move(items[i]);
        }
        swap(resized);
    }

    void fill(const T& value) {
        for (T& item : *this) {
            item = value;
        }
    }

    void clear() noexcept {
        Detail::destroyElements(items, std::exchange(count, 0));
        TAllocator::deallocate(std::exchange(items, nullptr));
    }

    void swap(Array& other) noexcept {
        std::swap(items, other.items);
        std::swap(count, other.count);
    }

    bool operator==(const Array& other) const { return view().hasSameItems(other.view()); }

private:
    template <typename TBuild>
    void create(const TSize size, const TBuild& build) {
        if (size <= 0) {
            return;
        }
        T* block = TAllocator::template allocate<T>(size);
        try {
            build(block);
        } catch (...) {
            TAllocator::deallocate(block);
            throw;
        }
        items = block;
        count = size;
    }

    T* items = nullptr;
    TSize count = 0;
};

/// For pixel data, which may outgrow a 32-bit count.
template <typename T>
using Array64 = Array<T, std::int64_t>;

} // namespace Tamrix
