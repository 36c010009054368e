#pragma once

#include "tamrixlib/common/object.h"

#include <type_traits>
#include <utility>

namespace Tamrix {

namespace Detail {

template <typename TFrom, typename TTo>
concept PointerConvertible = std::is_convertible_v<TFrom*, TTo*>;

/// Types whose `new` and `delete` agree with DefaultDeleter. Objects of any other type come from makeAuto.
template <typename T>
concept SelfAllocating = std::has_virtual_destructor_v<T> || std::is_base_of_v<Object, T>;

template <typename T>
struct DefaultDeleter {
    void operator()(T* object) const noexcept {
        if constexpr (std::has_virtual_destructor_v<T>) {
            delete object;
        } else {
            object->~T();
            tamrixFree(const_cast<std::remove_const_t<T>*>(object));
        }
    }
};

} // namespace Detail

/// The single owner of an object. The deleter is an empty class.
template <typename T, typename TDeleter = Detail::DefaultDeleter<T>>
class AutoPtr {
public:
    constexpr AutoPtr() = default;
    constexpr AutoPtr(std::nullptr_t) {}

    explicit AutoPtr(T* owned) : object(owned) {
        static_assert(!USES_DEFAULT_DELETER || Detail::SelfAllocating<T>,
                      "A plain `new` of this type does not use tamrixMalloc: use makeAuto or derive from Object");
    }

    AutoPtr(AutoPtr&& other) noexcept : object(other.release()) {}

    template <Detail::PointerConvertible<T> TOther>
    AutoPtr(AutoPtr<TOther>&& other) noexcept : object(other.release()) {
        static_assert(std::has_virtual_destructor_v<T> || std::is_same_v<const TOther, const T>,
                      "Deleting through this base needs a virtual destructor");
    }

    ~AutoPtr() { reset(); }

    AutoPtr& operator=(AutoPtr&& other) noexcept {
        replace(other.release());
        return *this;
    }

    /// Takes over an object that the deleter can free whatever its type, such as one that `release` gave away.
    static AutoPtr adopt(T* owned) noexcept {
        AutoPtr result;
        result.object = owned;
        return result;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    std::add_lvalue_reference_t<T> operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }
    bool operator==(std::nullptr_t) const { return object == nullptr; }

    void reset() noexcept { replace(nullptr); }
    void reset(T* owned) noexcept { *this = AutoPtr(owned); }
    [[nodiscard]] T* release() noexcept { return std::exchange(object, nullptr); }
    void swap(AutoPtr& other) noexcept { std::swap(object, other.object); }

private:
    static constexpr bool USES_DEFAULT_DELETER = std::is_same_v<TDeleter, Detail::DefaultDeleter<T>>;

    void replace(T* owned) noexcept {
        if (T* previous = std::exchange(object, owned)) {
            TDeleter()(previous);
        }
    }

    T* object = nullptr;
};

template <typename T, typename... TArgs>
AutoPtr<T> makeAuto(TArgs&&... args) {
    if constexpr (Detail::SelfAllocating<T>) {
        return AutoPtr<T>(new T(std::forward<TArgs>(args)...));
    } else {
        void* block = tamrixMalloc(sizeof(T), alignof(T));
        try {
            return AutoPtr<T>::adopt(::new (block) T(std::forward<TArgs>(args)...));
        } catch (...) {
            tamrixFree(block);
            throw;
        }
    }
}

} // namespace Tamrix
