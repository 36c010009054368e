#pragma once

#include "tamrixlib/containers/controlblock.h"

#include <compare>

namespace Tamrix {

template <typename T>
class WeakPtr;

template <typename T>
class EnableSharedFromThis;

namespace Detail {

struct DeleteExpression {
    template <typename T>
    void operator()(T* object) const noexcept {
        delete object;
    }
};

} // namespace Detail

/// The reference-counted pointer. Different SharedPtrs to one object may be copied and released on any threads.
template <typename T>
class SharedPtr {
public:
    constexpr SharedPtr() = default;
    constexpr SharedPtr(std::nullptr_t) {}

    /// Adopts an object made by `new`. It is deleted even if this throws.
    template <Detail::PointerConvertible<T> TOther>
    explicit SharedPtr(TOther* owned) : SharedPtr(AutoPtr<TOther, Detail::DeleteExpression>(owned)) {}

    template <Detail::PointerConvertible<T> TOther, typename TDeleter>
    SharedPtr(AutoPtr<TOther, TDeleter>&& owned) {
        if (owned) {
            own<TOther>(new Detail::DefaultControlBlock<TOther, TDeleter>(std::move(owned)));
        }
    }

    /// Shares the ownership of `owner` but points at `part`, a base or member of its object.
    template <typename TOther>
    SharedPtr(const SharedPtr<TOther>& owner, T* part) noexcept : pointer(part), block(owner.block) {
        if (block) {
            block->addShared();
        }
    }

    SharedPtr(const SharedPtr& other) noexcept : SharedPtr(other, other.pointer) {}
    SharedPtr(SharedPtr&& other) noexcept { swap(other); }

    template <Detail::PointerConvertible<T> TOther>
    SharedPtr(const SharedPtr<TOther>& other) noexcept : SharedPtr(other, other.pointer) {}

    template <Detail::PointerConvertible<T> TOther>
    SharedPtr(SharedPtr<TOther>&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), block(std::exchange(other.block, nullptr)) {}

    ~SharedPtr() { reset(); }

    SharedPtr& operator=(SharedPtr other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    std::add_lvalue_reference_t<T> operator*() const { return *pointer; }
    explicit operator bool() const { return pointer != nullptr; }

    int getStrongCount() const { return block ? block->getStrongCount() : 0; }
    int getWeakCount() const { return block ? block->getWeakCount() : 0; }

    void reset() noexcept {
        pointer = nullptr;
        if (block) {
            std::exchange(block, nullptr)->releaseShared();
        }
    }

    void swap(SharedPtr& other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(block, other.block);
    }

    bool operator==(std::nullptr_t) const { return pointer == nullptr; }

    template <typename TOther>
    bool operator==(const SharedPtr<TOther>& other) const {
        return pointer == other.get();
    }

    std::strong_ordering operator<=>(const SharedPtr& other) const {
        return std::compare_three_way()(pointer, other.pointer);
    }

private:
    template <typename>
    friend class SharedPtr;
    template <typename>
    friend class WeakPtr;
    template <typename TObject, typename... TArgs>
    friend SharedPtr<TObject> makeShared(TArgs&&...);

    /// Takes the first counts of a fresh block that manages a TObject.
    template <typename TObject>
    void own(Detail::ControlBlockBase* fresh) noexcept {
        auto* object = static_cast<std::remove_const_t<TObject>*>(fresh->get());
        pointer = object;
        block = fresh;
        if constexpr (requires { typename TObject::SharedFromThisType; }) {
            using Self = typename TObject::SharedFromThisType;
            static_cast<EnableSharedFromThis<Self>*>(object)->self = SharedPtr<Self>(*this, object);
        }
    }

    T* pointer = nullptr;
    Detail::ControlBlockBase* block = nullptr;
};

/// Observes a shared object without keeping it alive.
template <typename T>
class WeakPtr {
public:
    constexpr WeakPtr() = default;

    template <Detail::PointerConvertible<T> TOther>
    WeakPtr(const SharedPtr<TOther>& shared) noexcept : WeakPtr(shared.pointer, shared.block) {}

    template <Detail::PointerConvertible<T> TOther>
    WeakPtr(const WeakPtr<TOther>& other) noexcept : WeakPtr(other.lock()) {}

    WeakPtr(const WeakPtr& other) noexcept : WeakPtr(other.pointer, other.block) {}
    WeakPtr(WeakPtr&& other) noexcept { swap(other); }
    ~WeakPtr() { reset(); }

    WeakPtr& operator=(WeakPtr other) noexcept {
        swap(other);
        return *this;
    }

    /// The object, or empty once its last SharedPtr has gone.
    SharedPtr<T> lock() const noexcept {
        SharedPtr<T> result;
        if (block && block->tryAddShared()) {
            result.pointer = pointer;
            result.block = block;
        }
        return result;
    }

    bool isExpired() const { return !block || block->getStrongCount() == 0; }

    void reset() noexcept {
        pointer = nullptr;
        if (block) {
            std::exchange(block, nullptr)->releaseWeak();
        }
    }

    void swap(WeakPtr& other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(block, other.block);
    }

private:
    WeakPtr(T* pointer, Detail::ControlBlockBase* block) noexcept : pointer(pointer), block(block) {
        if (block) {
            block->addWeak();
        }
    }

    // The block knows only the address of the whole object, which is not that of a second base class.
    T* pointer = nullptr;
    Detail::ControlBlockBase* block = nullptr;
};

/// Lets an object that lives under a SharedPtr hand out pointers to itself, once its constructor has ended.
template <typename T>
class EnableSharedFromThis {
public:
    using SharedFromThisType = T;

    SharedPtr<T> sharedFromThis() { return self.lock(); }
    SharedPtr<const T> sharedFromThis() const { return self.lock(); }
    WeakPtr<T> weakFromThis() { return self; }

protected:
    EnableSharedFromThis() = default;
    ~EnableSharedFromThis() = default;

    // A copy is another object, with owners of its own.
    EnableSharedFromThis(const EnableSharedFromThis&) noexcept {}
    EnableSharedFromThis& operator=(const EnableSharedFromThis&) noexcept { return *this; }

private:
    template <typename>
    friend class SharedPtr;

    WeakPtr<T> self;
};

/// Creates the object and its counts in one heap block.
template <typename T, typename... TArgs>
SharedPtr<T> makeShared(TArgs&&... args) {
    using Block = Detail::CompositeControlBlock<std::remove_const_t<T>>;
    SharedPtr<T> result;
    result.template own<T>(new Block(std::in_place, std::forward<TArgs>(args)...));
    return result;
}

template <typename TTo, typename TFrom>
SharedPtr<TTo> staticPointerCast(const SharedPtr<TFrom>& from) {
    return SharedPtr<TTo>(from, static_cast<TTo*>(from.get()));
}

/// Empty when the object is not a TTo.
template <typename TTo, typename TFrom>
SharedPtr<TTo> dynamicPointerCast(const SharedPtr<TFrom>& from) {
    TTo* object = dynamic_cast<TTo*>(from.get());
    return object ? SharedPtr<TTo>(from, object) : SharedPtr<TTo>();
}

} // namespace Tamrix
