#include "standins/host/src/references/linklist.h"

#include "standins/host/src/references/graph.h"

#include "standins/host/src/core/blockpool.h"

#include <host/references.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <sys/mman.h>
#include <thread>
#include <type_traits>

namespace HostStandin {

namespace {
constexpr std::size_t LONGEST_SEARCHED = 8;

static_assert(sizeof(Link) == 2 * sizeof(void*), "A link is a pointer and two numbers");
static_assert(std::is_trivially_copyable_v<Link>, "Links are moved as bytes");
static_assert(sizeof(ListedLink) == 2 * sizeof(void*), "A listed link is a pointer and a handle");
} // namespace

bool LinkStore::isMapped(const std::size_t room) {
    return room * sizeof(Link) >= MAPPED_FROM;
}

void LinkStore::grow() {
    // A list that outgrows a single link in place mostly goes on to hold the few references of one object.
    const std::uint32_t grown = onHeap ? 2 * capacity : std::max<std::uint32_t>(4, 2 * capacity);
    const std::size_t bytes = std::size_t(grown) * sizeof(Link);
    // Links are plain values, and the room past the last is never read, so it is left as it comes: a long list's block
    // grows where it lies, or is moved without being touched twice. The longest lists, such as the dependents of an
    // object that a million nodes share, have pages of their own, which the system moves without copying them.
    void* moved = nullptr;
    if (isMapped(grown)) {
        moved = onHeap && isMapped(capacity)
                    ? mremap(data, std::size_t(capacity) * sizeof(Link), bytes, MREMAP_MAYMOVE)
                    : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (moved == MAP_FAILED) {
            throw std::bad_alloc();
        }
        if (!(onHeap && isMapped(capacity))) {
            std::memcpy(moved, data, count * sizeof(Link));
            release();
        }
    } else {
        moved = onHeap ? std::realloc(data, bytes) : std::malloc(bytes);
        if (!moved) {
            throw std::bad_alloc();
        }
        if (!onHeap && count > 0) {
            std::memcpy(moved, data, count * sizeof(Link));
        }
    }
    data = static_cast<Link*>(moved);
    capacity = grown;
    onHeap = true;
}

void LinkStore::release() {
    if (!onHeap) {
        return;
    }
    if (isMapped(capacity)) {
        munmap(data, std::size_t(capacity) * sizeof(Link));
    } else {
        std::free(data);
    }
}

LinkList::LinkList(Link* const inPlace, const std::uint32_t room) : links(inPlace, room) {}

LinkList::~LinkList() = default;

void ListLock::waitUntilFree() const {
    // Holders let go after a few steps, unless the system stopped them in between.
    constexpr int LOOKS_BEFORE_GIVING_WAY = 64;
    for (int looks = 0; taken.load(std::memory_order_relaxed); ++looks) {
        if (looks >= LOOKS_BEFORE_GIVING_WAY) {
            std::this_thread::yield();
        }
    }
}

namespace {
struct alignas(64) Stripe {
    ListLock mutex;
};
constexpr std::size_t STRIPES = 256;
/// Made before any code runs and never torn down, so that lists may be changed by the statics of any library, and
/// taking a lock needs no check that the locks are there.
constinit std::array<Stripe, STRIPES> stripes{};
static_assert(std::is_trivially_destructible_v<Stripe>, "lists may be changed after the host's statics are gone");
} // namespace

ListLock& LinkList::mutex() const {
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
        if (at.isFree()) {
            return NOWHERE;
        }
        if (at.tag == tag && holds(at, other)) {
            return at.position();
        }
    }
}

std::size_t LinkList::Index::findOrEnter(const ReferenceMaker* other, const std::uint64_t handle,
                                         const std::size_t position) {
    reserveOne();
    const auto tag = std::uint32_t(handle);
    for (std::size_t place = home(tag);; place = next(place)) {
        Place& at = places[place];
        if (at.isFree()) {
            at = {tag, std::uint32_t(position + 1)};
            ++count;
            covered = position + 1;
            highest = std::max(highest, handle);
            return position;
        }
        if (at.tag == tag && holds(at, other)) {
            return at.position();
        }
    }
}

void LinkList::Index::insert(const std::size_t position, const std::uint64_t handle) {
    reserveOne();
    const ReferenceMaker* other = links[position].other;
    const auto tag = std::uint32_t(handle);
    std::size_t place = home(tag);
    while (!places[place].isFree() && (places[place].tag != tag || !holds(places[place], other))) {
        place = next(place);
    }
    count += places[place].isFree();
    places[place] = {tag, std::uint32_t(position + 1)};
}

void LinkList::Index::erase(const std::size_t position, const std::uint64_t handle) {
    std::size_t hole = home(std::uint32_t(handle));
    while (places[hole].after != position + 1) {
        if (places[hole].isFree()) {
            return;
        }
        hole = next(hole);
    }
    emptyPlace(
        std::span(places.get(), room), hole, [](const Place& place) { return place.isFree(); },
        [this](const Place& place) { return home(place.tag); });
    --count;
    // A list that has mostly emptied would otherwise keep the index of its longest days.
    if (room > SMALLEST && 8 * count < room) {
        resize(std::max(SMALLEST, room / 4));
    }
}

void LinkList::Index::renumber(const std::vector<std::uint32_t>& moved, const std::uint32_t kept) {
    for (Place& place : std::span(places.get(), room)) {
        if (!place.isFree()) {
            place.after = moved[place.position()] + 1;
        }
    }
    // The links that wait for a place stay at the end.
    covered = covered < moved.size() ? moved[covered] : kept;
}

void LinkList::Index::shiftDown(const std::size_t dropped) {
    for (Place& place : std::span(places.get(), room)) {
        if (!place.isFree()) {
            place.after = std::uint32_t(place.after - dropped);
        }
    }
    covered = covered > dropped ? covered - dropped : 0;
}

bool LinkList::Index::catchUp() {
    if (covered >= links.size()) {
        return false;
    }
    for (; covered < links.size(); ++covered) {
        if (const ReferenceMaker* other = links[covered].other) {
            insert(covered, handleOf(other));
        }
    }
    return true;
}

void LinkList::Index::resize(const std::size_t grown) {
    const PlaceTable<Place> former = std::exchange(places, zeroedPlaces<Place>(grown));
    const std::size_t formerRoom = std::exchange(room, grown);
    // Every place of the former table holds a different link, so each goes to the first free place of its run.
    for (const Place& each : std::span(former.get(), formerRoom)) {
        if (!each.isFree()) {
            std::size_t place = home(each.tag);
            while (!places[place].isFree()) {
                place = next(place);
            }
            places[place] = each;
        }
    }
}

// Every change asks for it, so the ends are looked at in place.
inline std::size_t LinkList::locate(const ReferenceMaker* other) const {
    // The newest link is the one most often looked for again: as a maker fills its slots, and as a scene that was
    // built in order is torn down in reverse.
    if (!links.empty() && links.back().other == other) {
        return links.size() - 1;
    }
    // And the oldest, as a maker that is deleted lets go of its slots in order.
    if (oldestLive < links.size() && links[oldestLive].other == other) {
        return oldestLive;
    }
    return locateInside(other);
}

std::size_t LinkList::locateInside(const ReferenceMaker* other) const {
    if (Index* searched = indexed()) {
        searched->used();
        const std::uint64_t handle = handleOf(other);
        if (!searched->mayHold(handle)) {
            return NOWHERE;
        }
        const std::size_t found = searched->find(other, handle);
        return found == NOWHERE && searched->catchUp() ? searched->find(other, handle) : found;
    }
    const auto found = std::ranges::find(links, other, &Link::other);
    return found == links.end() ? NOWHERE : std::size_t(found - links.begin());
}

LinkList::Index* LinkList::indexed() const {
    // Without an index, a list that never gave one up is short enough to search.
    if (!index && liveCount.load(std::memory_order_relaxed) > LONGEST_SEARCHED) {
        reindex();
    }
    return index.get();
}

void LinkList::reindex() const {
    index = std::make_unique<Index>(links);
    for (const Link& link : links) {
        if (link.other) {
            index->joinedUnplaced(handleOf(link.other));
        }
    }
    index->catchUp();
}

// Every removal ends with it, and mostly only moves an end.
inline void LinkList::compact(const std::size_t removed) {
    const std::uint32_t live = liveCount.load(std::memory_order_relaxed);
    // The live links lie from the oldest on, which is live itself, and so is the newest. While they fill the stretch
    // between, there is no gap to look for once an end has moved past the link that went.
    const auto hasGaps = [&] { return links.size() - oldestLive > live; };
    if (live == 0) {
        links.clear();
        oldestLive = 0;
    } else if (removed + 1 == links.size()) {
        links.pop_back();
        while (hasGaps() && !links.back().other) {
            links.pop_back();
        }
        if (index) {
            index->shortened();
        }
    } else if (removed == oldestLive) {
        ++oldestLive;
        while (hasGaps() && !links[oldestLive].other) {
            ++oldestLive;
        }
    }
    if (links.size() > 2 * live + LONGEST_SEARCHED) {
        closeGaps();
    }
    if (index && live <= LONGEST_SEARCHED / 2) {
        index.reset();
    }
}

void LinkList::closeGaps() {
    // A list that is emptied in order, as a maker of many references lets go of them, has lost only its oldest links:
    // the rest move up as one, and so do their places.
    if (links.size() - oldestLive == liveCount.load(std::memory_order_relaxed)) {
        if (index) {
            index->shiftDown(oldestLive);
        }
        links.dropFront(oldestLive);
        oldestLive = 0;
        return;
    }
    // The index follows the links as they close up, without looking at the objects that they lead to.
    if (index) {
        std::vector<std::uint32_t> moved(links.size());
        std::uint32_t kept = 0;
        for (std::size_t position = 0; position < links.size(); ++position) {
            moved[position] = kept;
            kept += links[position].other != nullptr;
        }
        index->renumber(moved, kept);
    }
    links.eraseIf([](const Link& link) { return !link.other; });
    oldestLive = 0;
}

void LinkList::prefetchForChange() const {
    // Taking the lock waits for every earlier write of the thread, and nothing that follows it is read before, but a
    // prefetch is not held back by the lock: the list is on its way while the lock is taken.
    const auto* const first = reinterpret_cast<const char*>(this);
    __builtin_prefetch(first, 1);
    __builtin_prefetch(first + sizeof(LinkList) - 1, 1);
}

Link LinkList::add(ReferenceMaker* other, const bool real, const int slot) {
    prefetchForChange();
    const std::scoped_lock lock(mutex());
    const std::size_t end = links.size();
    // In a long list, the search that finds a new link missing also enters it in the index.
    const bool newest = end > 0 && links.back().other == other;
    Index* const searched = newest ? nullptr : indexed();
    std::size_t position = end - 1;
    if (searched) {
        searched->used();
        // A maker made after all that ever joined the list, as a new node is, joins at the end without a search, and
        // without a place until a look-up needs one.
        const std::uint64_t handle = handleOf(other);
        if (searched->mayHold(handle)) {
            searched->catchUp();
            position = searched->findOrEnter(other, handle, end);
        } else {
            searched->joinedUnplaced(handle);
            position = end;
        }
    } else if (!newest) {
        // A list without an index is short, and is searched as it is.
        const auto found = std::ranges::find(links, other, &Link::other);
        position = found == links.end() ? NOWHERE : std::size_t(found - links.begin());
    }
    if (position == NOWHERE || position == end) {
        // A new link is written once, as it is to be.
        const Link added{other, 1, real, slot};
        links.push_back(added);
        changeAsHolder(liveCount, 1u);
        if (real) {
            changeAsHolder(keepers, keepersBy(1, 0));
        }
        if (!index && liveCount.load(std::memory_order_relaxed) > LONGEST_SEARCHED) {
            reindex();
        }
        return added;
    }
    Link& link = links[position];
    if (real != link.real) {
        changeAsHolder(keepers, keepersBy(real - link.real, 0));
    }
    link = {other, link.count + 1, real, slot};
    return link;
}

Link LinkList::remove(ReferenceMaker* other, const int count) {
    prefetchForChange();
    const std::scoped_lock lock(mutex());
    const std::size_t position = locate(other);
    if (position == NOWHERE) {
        return {.other = other, .real = false};
    }
    Link& link = links[position];
    if (link.count > count) {
        link.count = link.count - count;
        return link;
    }
    const Link result{other, 0, link.real, link.slot};
    if (index) {
        // A list that is emptied from an end, as every shared object's dependents are when the scene goes, finds
        // each link there without its index, which then need not follow every removal. That holds as well for the
        // links that joined at the end without a place, which are most of a long list that grew by new makers.
        const bool atEnd = position + 1 == links.size() || position == oldestLive;
        if (atEnd && index->outlivedByEndRemoval(liveCount.load(std::memory_order_relaxed) - 1)) {
            index.reset();
        } else if (index->covers(position)) {
            index->erase(position, handleOf(other));
        }
    }
    if (result.real) {
        changeAsHolder(keepers, keepersBy(-1, 0));
    }
    link = {.other = nullptr, .real = false};
    changeAsHolder(liveCount, std::uint32_t(-1));
    // Only a holder of the lock changes the count, so it needs no atomic step of its own, and readers without the
    // lock see it whole.
    removals.store(removals.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    compact(position);
    return result;
}

// Both sides of a reference change together, so their changes are made here, where each is made in place rather than
// called.
[[gnu::flatten]] void ReferenceGraph::link(ReferenceMaker& maker, ReferenceTarget& target, const int slot) {
    const bool real = maker.IsRealDependency(&target);
    targetsOf(maker).add(&target, real, slot);
    if (dependentsOf(target).add(&maker, real, slot).count == 1 && real) {
        target.RefAdded(&maker);
    }
}

[[gnu::flatten]] bool ReferenceGraph::unlink(ReferenceMaker& maker, ReferenceTarget& target, const int count) {
    targetsOf(maker).remove(&target, count);
    const Link left = dependentsOf(target).remove(&maker, count);
    const bool ended = left.real && left.count == 0;
    if (ended) {
        target.RefDeleted(&maker);
    }
    return ended;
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

void LinkList::snapshotWithHandles(std::vector<ListedLink>& live, std::uint64_t& removalsSoFar) const {
    const std::scoped_lock lock(mutex());
    removalsSoFar = removalCount();
    live.clear();
    live.reserve(liveCount.load(std::memory_order_relaxed));
    for (const Link& link : links) {
        if (link.other) {
            live.push_back({link.other, std::uint32_t(handleOf(link.other)), link.real});
        }
    }
}

std::size_t LinkList::snapshotInto(const std::span<ListedLink> room, std::uint64_t& removalsSoFar) const {
    const std::scoped_lock lock(mutex());
    const std::size_t live = liveCount.load(std::memory_order_relaxed);
    if (live > room.size()) {
        return live;
    }
    removalsSoFar = removalCount();
    ListedLink* taken = room.data();
    for (const Link& link : links) {
        if (link.other) {
            *taken++ = {link.other, std::uint32_t(handleOf(link.other)), link.real};
        }
    }
    return live;
}

bool LinkList::collectReal(std::vector<ReferenceMaker*>& others, std::size_t& budget) const {
    // Most objects that a search reaches have no real link to follow.
    if (!hasReal()) {
        return true;
    }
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

ObjectLinks::ObjectLinks(const std::uint32_t targetsInPlace)
    : targets(roomInPlace(), targetsInPlace), targetsInPlace(targetsInPlace) {}

ObjectLinks* ObjectLinks::make(const std::uint32_t targetsInPlace) {
    void* block = BlockPool::allocate(blockSize(targetsInPlace));
    return new (block) ObjectLinks(targetsInPlace);
}

void ObjectLinks::destroy() {
    const std::size_t size = blockSize(targetsInPlace);
    this->~ObjectLinks();
    BlockPool::release(this, size);
}

std::uint64_t LinkList::keepersBy(const int realLinks, const int locks) {
    // Added to the word, a negative change wraps round as it should: neither half drops below zero, so the low half
    // never borrows from the high one.
    return std::uint64_t(std::int64_t(locks) << LOCKS_SHIFT) + std::uint64_t(std::int64_t(realLinks));
}

} // namespace HostStandin
