#pragma once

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
    }

    /// Answers whether any entry matched.
    template <class Predicate>
    bool removeIf(const Predicate& matches) {
        const std::scoped_lock lock(mutex);
        return std::erase_if(entries, [&](const auto& item) { return matches(item.second); }) > 0;
    }

    bool remove(const Entry& entry) {
        return removeIf([&](const Entry& other) { return other == entry; });
    }

    template <class Call>
    void forEach(const Call& call) {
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
};

} // namespace HostStandin
