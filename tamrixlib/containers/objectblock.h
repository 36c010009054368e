#pragma once

#include "tamrixlib/common/check.h"
#include "tamrixlib/common/memory.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace Tamrix {

/// Room for objects of one type that are made together, in one heap block rather than one each; it goes with the last
/// of them. The type derives from Object, befriends the block, keeps it in a member `block` that is null for an object
/// of its own, and has a destroying operator delete that calls `destroy`.
template <typename T>
class ObjectBlock {
public:
    /// A new block, held for as long as this lives, so that the block outlives the making of its objects even if all
    /// of them fail.
    class Making {
    public:
        explicit Making(const std::int64_t capacity) : block(make(capacity)) {}
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;
        ~Making() { block.release(); }

        ObjectBlock* operator->() const { return &block; }

    private:
        ObjectBlock& block;
    };

    /// In the place of that index, which is used once.
    template <typename... TArgs>
    T* construct(const std::int64_t index, TArgs&&... args) {
        TAMRIX_CHECK(0 <= index && index < capacity);
        auto* place = reinterpret_cast<std::byte*>(this) + FIRST_PLACE + index * std::int64_t(sizeof(T));
        T* object = ::new (place) T(std::forward<TArgs>(args)...);
        object->block = this;
        holders.fetch_add(1, std::memory_order_relaxed);
        return object;
    }

    /// Destroys the object, and frees it or its place.
    static void destroy(T* object) noexcept {
        ObjectBlock* const block = object->block;
        object->~T();
        if (block) {
            block->release();
        } else {
            tamrixFree(object);
        }
    }

private:
    explicit ObjectBlock(const std::int64_t capacity) : capacity(capacity) {}

    static ObjectBlock& make(const std::int64_t capacity) {
        void* block = tamrixMalloc(FIRST_PLACE + std::max<std::int64_t>(capacity, 0) * std::int64_t(sizeof(T)),
                                   std::max(alignof(T), alignof(ObjectBlock)));
        return *::new (block) ObjectBlock(capacity);
    }

    void release() {
        if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~ObjectBlock();
            tamrixFree(this);
        }
    }

    /// Where the objects begin.
    static constexpr std::int64_t FIRST_PLACE = (sizeof(ObjectBlock) + alignof(T) - 1) / alignof(T) * alignof(T);

    std::int64_t capacity;
    std::atomic<std::int64_t> holders = 1;
};

} // namespace Tamrix
