#include "tamrixlib/io/cachestorage.h"

#include "tamrixlib/thread/locks.h"

#include <algorithm>
#include <atomic>
#include <list>

namespace Tamrix {

struct CacheStorage::Impl : Object {
    struct Entry {
        uint64_t key;
        Any value;
        uint64_t cost;
    };

    /// The least recently used comes first.
    std::list<Entry> entries;
    std::atomic<uint64_t> memoryCap;
    SimpleLock lock;
};

CacheStorage::CacheStorage(const uint64_t memoryCap) : impl(makeAuto<Impl>()) {
    setMemoryCap(memoryCap);
}

CacheStorage::~CacheStorage() = default;

void CacheStorage::clear() {
    const SimpleLock::Guard guard(impl->lock);
    impl->entries.clear();
}

void CacheStorage::setMemoryCap(const uint64_t memoryCap) {
    impl->memoryCap = memoryCap;
}

Optional<Any> CacheStorage::findAny(const uint64_t key) {
    const SimpleLock::Guard guard(impl->lock);
    auto& entries = impl->entries;
    const auto found = std::ranges::find(entries, key, &Impl::Entry::key);
    if (found == entries.end()) {
        return {};
    }
    entries.splice(entries.end(), entries, found);
    return found->value;
}

void CacheStorage::insertAny(const uint64_t key, Any&& value, const int cost) {
    const SimpleLock::Guard guard(impl->lock);
    auto& entries = impl->entries;
    entries.remove_if([key](const Impl::Entry& entry) { return entry.key == key; });
    entries.push_back({key, std::move(value), static_cast<uint64_t>(std::max(cost, 0))});

    uint64_t total = 0;
    for (const Impl::Entry& entry : entries) {
        total += entry.cost;
    }
    for (const uint64_t cap = impl->memoryCap; total > cap; entries.pop_front()) {
        total -= entries.front().cost;
    }
}

} // namespace Tamrix
