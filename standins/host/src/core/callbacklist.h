#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace HostStandin {

/// Registrations in their order. A callback may add and remove any of them: those added during a round wait for the
/// next one, and those removed are not called any more.
template <class Entry>
class CallbackList {
public:
    void add(const Entry& entry) {
        const std::scoped_lock lock(mutex);
        entries.emplace(nextTicket++, entry);
        count.store(entries.size(), std::memory_order_release);
    }

    /// Answers whether any entry matched.
    template <class Predicate>
    bool removeIf(const Predicate& matches) {
        const std::scoped_lock lock(mutex);
        const bool found = std::erase_if(entries, [&](const auto& item) { return matches(item.second); }) > 0;
        count.store(entries.size(), std::memory_order_release);
        return found;
    }

    bool remove(const Entry& entry) {
        return removeIf([&](const Entry& other) { return other == entry; });
    }

    /// A round of an empty list takes no lock: an entry that another thread adds meanwhile waits for the next one.
    template <class Call>
    void forEach(const Call& call) {
        if (count.load(std::memory_order_acquire) == 0) {
            return;
        }
        std::unique_lock lock(mutex);
        const std::uint64_t end = nextTicket;
        for (auto item = entries.begin(); item != entries.end() && item->first < end;) {
            const auto [ticket, entry] = *item;
            lock.unlock();
            call(entry);
            lock.lock();
            item = entries.upper_bound(ticket);
        }
    }

private:
    std::mutex mutex;
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t nextTicket = 0;
    std::atomic<std::size_t> count = 0;
};

} // namespace HostStandin
