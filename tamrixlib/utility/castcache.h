#pragma once

#include <algorithm>
#include <array>
#include <typeinfo>

namespace Tamrix {

/// A `dynamic_cast` to `T` for a walk over many objects of a few classes. A cast that fails searches the whole class
/// hierarchy, comparing the names of the classes, so the classes whose objects are no `T` are remembered and their
/// objects answered at once. One thread at a time may use it.
template <class T>
class CastCache {
public:
    template <class U>
    T* operator()(U* const object) {
        if (!object) {
            return nullptr;
        }
        // Whether the cast succeeds depends on nothing but the object's class. A class whose description exists twice
        // (once in each of two libraries) is merely remembered twice.
        const std::type_info* const type = &typeid(*object);
        const auto known = notCastable.begin() + knownCount;
        if (std::find(notCastable.begin(), known, type) != known) {
            return nullptr;
        }
        T* const cast = dynamic_cast<T*>(object);
        if (!cast && knownCount < CAPACITY) {
            notCastable[knownCount++] = type;
        }
        return cast;
    }

private:
    /// A walk meets few classes; the rare others are cast as usual.
    static constexpr int CAPACITY = 16;

    std::array<const std::type_info*, CAPACITY> notCastable{};
    int knownCount = 0;
};

} // namespace Tamrix
