#include "standins/host/src/references/linklist.h"

#include "standins/host/src/core/lasting.h"

#include <host/references.h>

#include <array>

#include <algorithm>

namespace HostStandin {

namespace {
constexpr std::size_t LONGEST_SEARCHED = 8;
constexpr std::size_t SMALLEST_INDEX = 32;

static_assert(sizeof(Link) == 2 * sizeof(void*), "A link is a pointer and two numbers");
} // namespace

void LinkStore::push_back(const Link& link) {
    if (count == capacity) {
        // A list that outgrows a single link in place mostly goes on to hold the few references of one object.
        const std::uint32_t grown = onHeap ? 2 * capacity : std::max<std::uint32_t>(4, 2 * capacity);
        auto* moved = new Link[grown];
        std::copy(begin(), end(), moved);
        release();
        data = moved;
        capacity = grown;
        onHeap = true;
    }
    data[count++] = link;
}

void LinkStore::release() {
    if (onHeap) {
        delete[] data;
    }
}

LinkList::LinkList(Link* const inPlace, const std::uint32_t room) : links(inPlace, room) {}

LinkList::~LinkList() = default;

void LinkList::ShortLock::waitFor(int seen) {
    // Once a thread waits, every taker marks the lock as contended, so that whoever releases it wakes the next.
    if (seen != CONTENDED) {
        seen = state.exchange(CONTENDED, std::memory_order_acquire);
    }
    while (seen != UNLOCKED) {
        state.wait(CONTENDED, std::memory_order_relaxed);
        seen = state.exchange(CONTENDED, std::memory_order_acquire);
    }
}

LinkList::ShortLock& LinkList::mutex() const {
    struct alignas(64) Stripe {
        ShortLock mutex;
    };
    static constexpr std::size_t STRIPES = 256;
    auto& stripes = lasting<std::array<Stripe, STRIPES>>();
    // Lists lie at least 16 bytes apart; the multiplication spreads the rest over the high bits.
    const auto key = std::uint64_t(reinterpret_cast<std::uintptr_t>(this) >> 4) * 0x9E3779B97F4A7C15ull;
    return stripes[std::size_t(key >> (64 - std::countr_zero(STRIPES)))].mutex;
}

std::uint64_t LinkList::handleOf(const ReferenceMaker* other) {
    return Animatable::GetHandleByAnim(other);
}

std::size_t LinkList::Index::find(const ReferenceMaker* other, const std::uint64_t handle) const {
    const auto tag = std::uint32_t(handle);
    for (std::size_t place = home(tag);; place = next(place)) {
        const Place& at = places[place];
        if (at.position == EMPTY) {
            return NOWHERE;
        }
        if (at.tag == tag && holds(at, other)) {
            return at.position;
        }
    }
}

std::size_t LinkList::Index::findOrEnter(const ReferenceMaker* other, const std::uint64_t handle,
                                         const std::size_t position) {
    if (2 * (count + 1) > places.size()) {
        resize(std::max(SMALLEST_INDEX, 2 * places.size()));
    }
    const auto tag = std::uint32_t(handle);
    for (std::size_t place = home(tag);; place = next(place)) {
        Place& at = places[place];
        if (at.position == EMPTY) {
            at = {tag, std::uint32_t(position)};
            ++count;
            return position;
        }
        if (at.tag == tag && holds(at, other)) {
            return at.position;
        }
    }
}

void LinkList::Index::insert(const std::size_t position, const std::uint64_t handle) {
    if (2 * (count + 1) > places.size()) {
        resize(std::max(SMALLEST_INDEX, 2 * places.size()));
    }
    const ReferenceMaker* other = links[position].other;
    const auto tag = std::uint32_t(handle);
    std::size_t place = home(tag);
    while (places[place].position != EMPTY && (places[place].tag != tag || !holds(places[place], other))) {
        place = next(place);
    }
    count += places[place].position == EMPTY;
    places[place] = {tag, std::uint32_t(position)};
}

void LinkList::Index::erase(const std::size_t position, const std::uint64_t handle) {
    std::size_t hole = home(std::uint32_t(handle));
    while (places[hole].position != position) {
        if (places[hole].position == EMPTY) {
            return;
        }
        hole = next(hole);
    }
    // A place may fill the hole unless its search starts after the hole, so that it would no longer reach the place.
    const std::size_t mask = places.size() - 1;
    for (std::size_t place = next(hole); places[place].position != EMPTY; place = next(place)) {
        if (((place - home(places[place].tag)) & mask) >= ((place - hole) & mask)) {
            places[hole] = places[place];
            hole = place;
        }
    }
    places[hole] = {};
    --count;
    // A list that has mostly emptied would otherwise keep the index of its longest days.
    if (places.size() > SMALLEST_INDEX && 8 * count < places.size()) {
        resize(std::max(SMALLEST_INDEX, places.size() / 4));
    }
}

void LinkList::Index::renumber(const std::vector<std::uint32_t>& moved) {
    for (Place& place : places) {
        if (place.position != EMPTY) {
            place.position = moved[place.position];
        }
    }
}

void LinkList::Index::resize(const std::size_t size) {
    const std::vector<Place> former = std::exchange(places, std::vector<Place>(size));
    // Every place of the former table holds a different link, so each goes to the first free place of its run.
    for (const Place& each : former) {
        if (each.position != EMPTY) {
            std::size_t place = home(each.tag);
            while (places[place].position != EMPTY) {
                place = next(place);
            }
            places[place] = each;
        }
    }
}

std::size_t LinkList::locate(const ReferenceMaker* other) const {
    // The newest link is the one most often looked for again: as a maker fills its slots, and as a scene that was
    // built in order is torn down in reverse.
    if (!links.empty() && links.back().other == other) {
        return links.size() - 1;
    }
    // And the oldest, as a maker that is deleted lets go of its slots in order.
    if (oldestLive < links.size() && links[oldestLive].other == other) {
        return oldestLive;
    }
    if (index) {
        return index->find(other, handleOf(other));
    }
    const auto found = std::ranges::find(links, other, &Link::other);
    return found == links.end() ? NOWHERE : std::size_t(found - links.begin());
}

void LinkList::reindex() {
    index = std::make_unique<Index>(links);
    for (std::size_t position = 0; position < links.size(); ++position) {
        if (links[position].other) {
            index->insert(position, handleOf(links[position].other));
        }
    }
}

void LinkList::compact() {
    while (oldestLive < links.size() && !links[oldestLive].other) {
        ++oldestLive;
    }
    while (!links.empty() && !links.back().other) {
        links.pop_back();
    }
    oldestLive = std::uint32_t(std::min<std::size_t>(oldestLive, links.size()));
    const std::uint32_t live = liveCount.load(std::memory_order_relaxed);
    if (links.size() > 2 * live + LONGEST_SEARCHED) {
        // The index follows the links as they close up, without looking at the objects that they lead to.
        if (index) {
            std::vector<std::uint32_t> moved(links.size());
            std::uint32_t kept = 0;
            for (std::size_t position = 0; position < links.size(); ++position) {
                moved[position] = kept;
                kept += links[position].other != nullptr;
            }
            index->renumber(moved);
        }
        links.eraseIf([](const Link& link) { return !link.other; });
        oldestLive = 0;
    }
    if (index && live <= LONGEST_SEARCHED / 2) {
        index.reset();
    }
}

Link LinkList::add(ReferenceMaker* other, const bool real, const int slot) {
    const std::scoped_lock lock(mutex());
    const std::size_t end = links.size();
    const bool newest = end > 0 && links.back().other == other;
    // In a long list, the search that finds a new link missing also enters it in the index.
    std::size_t position = index && !newest ? index->findOrEnter(other, handleOf(other), end) : locate(other);
    if (position == NOWHERE || position == end) {
        position = end;
        links.push_back({.other = other, .real = false});
        changeAsHolder(liveCount, 1u);
        if (!index && liveCount.load(std::memory_order_relaxed) > LONGEST_SEARCHED) {
            reindex();
        }
    }
    Link& link = links[position];
    if (real != link.real) {
        changeAsHolder(keepers, keepersBy(real - link.real, 0));
    }
    link = {other, link.count + 1, real, slot};
    return link;
}

Link LinkList::remove(ReferenceMaker* other, const int count) {
    const std::scoped_lock lock(mutex());
    const std::size_t position = locate(other);
    if (position == NOWHERE) {
        return {.other = other, .real = false};
    }
    Link& link = links[position];
    link.count = std::max(link.count - count, 0);
    const Link result = link;
    if (result.count == 0) {
        if (index) {
            index->erase(position, handleOf(other));
        }
        if (result.real) {
            changeAsHolder(keepers, keepersBy(-1, 0));
        }
        link = {.other = nullptr, .real = false};
        changeAsHolder(liveCount, std::uint32_t(-1));
        // Only a holder of the lock changes the count, so it needs no atomic step of its own, and readers without the
        // lock see it whole.
        removals.store(removals.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        compact();
    }
    return result;
}

std::optional<Link> LinkList::find(ReferenceMaker* other) const {
    const std::scoped_lock lock(mutex());
    const std::size_t position = locate(other);
    return position == NOWHERE ? std::nullopt : std::optional(links[position]);
}

std::vector<Link> LinkList::snapshot() const {
    // An empty list is the answer as of that moment, as any other would be as of the moment the lock was let go.
    if (isEmpty()) {
        return {};
    }
    const std::scoped_lock lock(mutex());
    std::vector<Link> live;
    live.reserve(liveCount.load(std::memory_order_relaxed));
    std::ranges::copy_if(links, std::back_inserter(live), [](const Link& link) { return link.other != nullptr; });
    return live;
}

void LinkList::snapshotWithHandles(std::vector<std::pair<Link, std::uint64_t>>& live,
                                   std::uint64_t& removalsSoFar) const {
    const std::scoped_lock lock(mutex());
    removalsSoFar = removalCount();
    live.clear();
    live.reserve(liveCount.load(std::memory_order_relaxed));
    for (const Link& link : links) {
        if (link.other) {
            live.emplace_back(link, handleOf(link.other));
        }
    }
}

bool LinkList::isEmpty() const {
    return liveCount.load(std::memory_order_acquire) == 0;
}

bool LinkList::hasReal() const {
    return std::uint32_t(keepers.load(std::memory_order_acquire)) > 0;
}

bool LinkList::collectReal(std::vector<ReferenceMaker*>& others, std::size_t& budget) const {
    const std::scoped_lock lock(mutex());
    const std::uint32_t live = liveCount.load(std::memory_order_relaxed);
    if (live > budget) {
        return false;
    }
    budget -= live;
    for (const Link& link : links) {
        if (link.other && link.real) {
            others.push_back(link.other);
        }
    }
    return true;
}

void LinkList::changeLocks(const int by) {
    const std::scoped_lock lock(mutex());
    changeAsHolder(keepers, keepersBy(0, by));
}

bool LinkList::keepsAlive() const {
    return keepers.load(std::memory_order_acquire) != 0;
}

std::uint64_t LinkList::keepersBy(const int realLinks, const int locks) {
    // Added to the word, a negative change wraps round as it should: neither half drops below zero, so the low half
    // never borrows from the high one.
    return std::uint64_t(std::int64_t(locks) << LOCKS_SHIFT) + std::uint64_t(std::int64_t(realLinks));
}

} // namespace HostStandin
