#pragma once

#include "tamrixlib/common/memory.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/elements.h"

#include <cstddef>
#include <limits>
#include <type_traits>

namespace Tamrix {

namespace Detail {

/// Throws BadAlloc for a container that is asked to hold more elements than its count can tell.
[[noreturn]] TAMRIXLIB_API void throwTooManyElements(std::uint64_t bytes);

} // namespace Detail

/// The growable array. A full block grows by half. Indices are not checked.
template <typename T, typename TSize = int, typename TAllocator = HeapAllocator>
class Stack {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    constexpr Stack() = default;
    Stack(const std::initializer_list<T> values) : Stack() { pushAll(ArrayView<const T>(values)); }
    explicit Stack(const ArrayView<const T> values) : Stack() { pushAll(values); }
    explicit Stack(const TSize size) : Stack() { resize(size); }
    Stack(const TSize size, const T& value) : Stack() { resize(size, value); }
    Stack(const Stack& other) : Stack() { pushAll(other.view()); }
    Stack(Stack&& other) noexcept { swap(other); }
    ~Stack() { clear(); }

    Stack& operator=(const Stack& other) {
        assign(other.view());
        return *this;
    }

    Stack& operator=(Stack&& other) noexcept {
        Stack(std::move(other)).swap(*this);
        return *this;
    }

    TSize size() const { return count; }
    TSize capacity() const { return room; }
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

    T& push(const T& value) { return emplace(value); }
    T& push(T&& value) { return emplace(std::move(value)); }

    /// For std::back_inserter.
    void push_back(T value) { emplace(std::move(value)); }

    /// Builds a new last element. The arguments may refer to elements of this stack.
    template <typename... TArgs>
    T& emplace(TArgs&&... args) {
        if (count == room) [[unlikely]] {
            return emplaceGrowing(std::forward<TArgs>(args)...);
        }
        // The count is taken before the element is built: a store of a T may alias it, and reading it again
        // afterwards would chain every push to the one before.
        const TSize index = count;
        T* place = ::new (static_cast<void*>(items + index)) T(std::forward<TArgs>(args)...);
        count = index + 1;
        return *place;
    }

    /// Appends copies. The values may be elements of this stack.
    void pushAll(const ArrayView<const T> values) {
        append(values.size(), [values](T* place) { Detail::copyElements(place, values.data(), values.size()); });
    }

    /// Removes the last element and hands it over.
    T pop() {
        T last(std::move(back()));
        truncate(count - 1);
        return last;
    }

    T& insert(const TSize index, T value) {
        if (index == count) {
            return emplace(std::move(value));
        }
        emplace(std::move(back()));
        for (TSize i = count - 2; i > index; --i) {
            items[i] = std::move(items[i - 1]);
        }
        return items[index] = std::move(value);
    }

    /// Removes `length` elements from `index` on, keeping the order of the rest.
    void erase(const TSize index, const TSize length = 1) {
        if (length <= 0) {
            return;
        }
        for (TSize i = index + length; i < count; ++i) {
            items[i - length] = std::move(items[i]);
        }
        truncate(count - length);
    }

    /// Removes the elements that the predicate accepts, keeping the order of the rest. Returns how many went.
    template <typename TPredicate>
    TSize removeIf(TPredicate&& predicate) {
        TSize kept = 0;
        for (TSize i = 0; i < count; ++i) {
            if (predicate(items[i])) {
                continue;
            }
            if (kept != i) {
                items[kept] = std::move(items[i]);
            }
            ++kept;
        }
        const TSize removed = count - kept;
        truncate(kept);
        return removed;
    }

    /// Removes every element equal to the value. Returns how many went.
    TSize remove(const T value) {
        return removeIf([&value](const T& item) { return item == value; });
    }

    /// The index of the first element equal to the value, or -1.
    template <typename TValue>
    TSize indexOf(const TValue& value) const {
        return static_cast<TSize>(view().indexOf(value));
    }

    template <typename TValue>
    bool contains(const TValue& value) const {
        return view().contains(value);
    }

    /// Replaces the contents, keeping the block when it is large enough.
    void assign(const ArrayView<const T> values) {
        if (values.size() > room) {
            Stack replacement;
            replacement.reserve(grownCapacity(values.size()));
            replacement.pushAll(values);
            swap(replacement);
            return;
        }
        const auto shared = static_cast<TSize>(values.size() < count ? values.size() : count);
        if (values.data() != items) {
            for (TSize i = 0; i < shared; ++i) {
                items[i] = values[i];
            }
        }
        truncate(shared);
        pushAll(values.subView(shared));
    }

    /// New elements are value-initialised. Shrinking keeps the block.
    void resize(const TSize size) {
        resizeWith(size, [](T* place, const TSize added) { Detail::constructDefaultElements(place, added); });
    }

    void resize(const TSize size, const T& value) {
        resizeWith(size, [&value](T* place, const TSize added) {
            Detail::constructElements(place, added, [&value](std::int64_t) -> const T& { return value; });
        });
    }

    /// Grows by `added` elements that `build(place)` constructs in place, from `place` on, on as many threads as it
    /// likes. They count once it returns; one that throws must have destroyed what it built.
    template <typename TBuild>
    void appendBuilt(const TSize added, const TBuild& build) {
        append(added, build);
    }

    /// As appendBuilt, into a block that the caller knows to have room for them.
    template <typename TBuild>
    void appendBuiltInRoom(const TSize added, const TBuild& build) {
        build(items + count);
        count += added;
    }

    /// Drops the elements from `size` on and keeps the block.
    void truncate(const TSize size) noexcept {
        if (size < count) {
            Detail::destroyElements(items + size, std::exchange(count, size) - size);
        }
    }

    /// Makes room for exactly that many elements, unless there is enough already.
    void reserve(const TSize capacity) {
        if (capacity > room) {
            if constexpr (RESIZES_IN_PLACE) {
                resizeBlock(capacity);
            } else {
                reallocate(capacity, 0, [](T*) {});
            }
        }
    }

    /// Makes room for that many elements by the growth rule, so that calling it before every append stays cheap.
    void ensureCapacity(const std::int64_t needed) {
        if (needed > room) {
            reserve(grownCapacity(needed));
        }
    }

    /// Destroys the elements and frees the block.
    void clear() noexcept {
        if (items) {
            truncate(0);
            TAllocator::deallocate(std::exchange(items, nullptr));
            room = 0;
        }
    }

    void swap(Stack& other) noexcept {
        std::swap(items, other.items);
        std::swap(count, other.count);
        std::swap(room, other.room);
    }

    bool operator==(const Stack& other) const { return view().hasSameItems(other.view()); }

private:
    /// Plain elements may grow their block where it lies, which spares the copy whenever the heap has room behind it.
    static constexpr bool RESIZES_IN_PLACE =
        std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t) && requires(T * block) {
        TAllocator::template resize<T>(block, std::int64_t(0));
    };

    template <typename... TArgs>
    T& emplaceGrowing(TArgs&&... args) {
        if constexpr (RESIZES_IN_PLACE) {
            // Built first, since the arguments may be elements of the block that is about to move.
            const T value(std::forward<TArgs>(args)...);
            resizeBlock(grownCapacity(std::int64_t(count) + 1));
            const TSize index = count;
            ::new (static_cast<void*>(items + index)) T(value);
            count = index + 1;
        } else {
            append(1, [&](T* place) { ::new (static_cast<void*>(place)) T(std::forward<TArgs>(args)...); });
        }
        return back();
    }

    /// A new capacity for a block of plain elements. When it cannot be had, the block stays as it was.
    void resizeBlock(const TSize capacity) {
        items = items ? TAllocator::template resize<T>(items, capacity) : TAllocator::template allocate<T>(capacity);
        room = capacity;
    }

    TSize grownCapacity(const std::int64_t needed) const {
        constexpr TSize LIMIT = std::numeric_limits<TSize>::max();
        if (needed > LIMIT) {
            Detail::throwTooManyElements(static_cast<std::uint64_t>(needed) * sizeof(T));
        }
        const TSize byHalf = room > LIMIT - room / 2 ? LIMIT : room + room / 2;
        return needed > byHalf ? static_cast<TSize>(needed) : byHalf;
    }

    template <typename TBuild>
    void resizeWith(const TSize size, const TBuild& build) {
        if (size > count) {
            append(size - count, [&](T* place) { build(place, size - count); });
        } else {
            truncate(size);
        }
    }

    template <typename TBuild>
    void append(const std::int64_t added, const TBuild& build) {
        const std::int64_t needed = count + added;
        if (needed > room) [[unlikely]] {
            reallocate(grownCapacity(needed), added, build);
        } else {
            build(items + count);
        }
        count = static_cast<TSize>(needed);
    }

    /// The added elements are built before the old ones move, because they may be copies of those.
    template <typename TBuild>
    void reallocate(const TSize capacity, const std::int64_t added, const TBuild& build) {
        T* block = TAllocator::template allocate<T>(capacity);
        std::int64_t built = 0;
        try {
            build(block + count);
            built = added;
            Detail::moveElements(block, items, count);
        } catch (...) {
            Detail::destroyElements(block + count, built);
            TAllocator::deallocate(block);
            throw;
        }
        Detail::destroyElements(items, count);
        if (T* const old = std::exchange(items, block)) {
            TAllocator::deallocate(old);
        }
        room = capacity;
    }

    T* items = nullptr;
    TSize count = 0;
    TSize room = 0;
};

/// For byte buffers, which may outgrow a 32-bit count.
template <typename T>
using Stack64 = Stack<T, std::int64_t>;

} // namespace Tamrix
