#pragma once

#include "tamrixlib/containers/autoptr.h"

#include <atomic>

namespace Tamrix::Detail {

/// The counts of a shared object. Every SharedPtr owns a strong and a weak count, every WeakPtr a weak one.
/// The object lives while there is a strong count, the block while there is a weak one.
class TAMRIXLIB_API ControlBlockBase : public Polymorphic {
public:
    virtual void destroyObject() noexcept = 0;
    virtual void destroyBlock() noexcept { delete this; }
    virtual void* get() noexcept = 0;

    int getStrongCount() const { return strong.load(std::memory_order_acquire); }
    int getWeakCount() const { return weak.load(std::memory_order_acquire); }

    void addShared() noexcept {
        strong.fetch_add(1, std::memory_order_relaxed);
        addWeak();
    }

    /// addShared, unless the object is already gone.
    bool tryAddShared() noexcept {
        int seen = strong.load(std::memory_order_relaxed);
        while (seen != 0) {
            if (strong.compare_exchange_weak(seen, seen + 1, std::memory_order_acq_rel)) {
                addWeak();
                return true;
            }
        }
        return false;
    }

    void addWeak() noexcept { weak.fetch_add(1, std::memory_order_relaxed); }

    void releaseShared() noexcept;
    void releaseWeak() noexcept;

private:
    std::atomic<int> strong = 1;
    std::atomic<int> weak = 1;
};

/// Counts and object in one heap block.
template <typename T>
class CompositeControlBlock final : public ControlBlockBase {
public:
    template <typename... TArgs>
    explicit CompositeControlBlock(std::in_place_t, TArgs&&... args) {
        ::new (static_cast<void*>(storage)) T(std::forward<TArgs>(args)...);
    }

    void destroyObject() noexcept override { static_cast<T*>(get())->~T(); }
    void* get() noexcept override { return std::launder(reinterpret_cast<T*>(storage)); }

private:
    alignas(T) std::byte storage[sizeof(T)];
};

/// Counts for an object that was allocated on its own.
template <typename T, typename TDeleter>
class DefaultControlBlock final : public ControlBlockBase {
public:
    explicit DefaultControlBlock(AutoPtr<T, TDeleter>&& object) : object(std::move(object)) {}

    void destroyObject() noexcept override { object.reset(); }
    void* get() noexcept override { return const_cast<std::remove_const_t<T>*>(object.get()); }

private:
    AutoPtr<T, TDeleter> object;
};

} // namespace Tamrix::Detail
