#pragma once

#include "tamrixlib/utility/castcache.h"

#include <type_traits>
#include <typeinfo>

namespace Tamrix {

/// A `CastCache` to a class that nothing derives from: an object whose class is that class itself is answered without
/// a cast, and every other object as the cache would. The answers are the cache's for every class.
template <class T>
class FinalCastCache {
public:
    template <class U>
    T* operator()(U* const object) {
        static_assert(std::is_final_v<T>, "only a final class makes its own objects the only ones castable to it");
        // The class's description is that of the library that defines it, so the addresses are the same; a copy of it
        // elsewhere merely falls through to the cast.
        if (object && &typeid(*object) == &typeid(T)) {
            return static_cast<T*>(object);
        }
        return cast(object);
    }

private:
    CastCache<T> cast;
};

} // namespace Tamrix
