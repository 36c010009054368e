#pragma once

#include "tamrixlib/common/memory.h"

#include <new>

namespace Tamrix {

/// Root of our classes: `new` and `delete` of anything derived from it go through tamrixMalloc and tamrixFree.
class TAMRIXLIB_API Object {
public:
    static constexpr std::size_t HEAP_ALIGNMENT = 16;

    static void* operator new(const std::size_t size) { return tamrixMalloc(size, HEAP_ALIGNMENT); }
    static void* operator new[](const std::size_t size) { return tamrixMalloc(size, HEAP_ALIGNMENT); }
    static void* operator new(const std::size_t size, const std::align_val_t alignment) {
        return tamrixMalloc(size, static_cast<std::size_t>(alignment));
    }
    static void* operator new[](const std::size_t size, const std::align_val_t alignment) {
        return tamrixMalloc(size, static_cast<std::size_t>(alignment));
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }

    static void operator delete(void* block) noexcept { tamrixFree(block); }
    static void operator delete[](void* block) noexcept { tamrixFree(block); }
    static void operator delete(void* block, std::align_val_t) noexcept { tamrixFree(block); }
    static void operator delete[](void* block, std::align_val_t) noexcept { tamrixFree(block); }
};

/// Base of every class with virtual functions.
class TAMRIXLIB_API Polymorphic : public Object {
public:
    Polymorphic() = default;
    Polymorphic(const Polymorphic&) = default;
    Polymorphic& operator=(const Polymorphic&) = default;
    virtual ~Polymorphic() = default;
};

/// Base of classes that may be moved but not copied.
class TAMRIXLIB_API Noncopyable : public Object {
public:
    Noncopyable() = default;
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;
    Noncopyable(Noncopyable&&) = default;
    Noncopyable& operator=(Noncopyable&&) = default;
};

} // namespace Tamrix
