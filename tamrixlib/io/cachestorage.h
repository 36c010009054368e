#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/utility/any.h"
#include "tamrixlib/utility/optional.h"

#include <cstdint>

namespace Tamrix {

/// A thread-safe cache for a modest number of large values. When their costs add up to more than the cap, the least
/// recently used ones are dropped.
class TAMRIXLIB_API CacheStorage : public Noncopyable {
public:
    static constexpr uint64_t DEFAULT_MEMORY_CAP = 50 * 1024 * 1024;

    explicit CacheStorage(uint64_t memoryCap = DEFAULT_MEMORY_CAP);
    ~CacheStorage();

    void clear();
    /// Takes effect at the next insertion.
    void setMemoryCap(uint64_t memoryCap);

    /// A copy of the value; nothing when the key is missing or its value has another type.
    template <typename T>
    Optional<T> find(const uint64_t key) {
        Optional<Any> found = findAny(key);
        T* value = found ? found->tryGet<T>() : nullptr;
        return value ? Optional<T>(std::move(*value)) : Optional<T>();
    }

    /// Replaces the key's value. A negative cost counts as 0.
    template <typename T>
    void insert(const uint64_t key, T value, const int cost) {
        insertAny(key, Any(std::move(value)), cost);
    }

private:
    struct Impl;

    Optional<Any> findAny(uint64_t key);
    void insertAny(uint64_t key, Any&& value, int cost);

    AutoPtr<Impl> impl;
};

} // namespace Tamrix
