#pragma once

#include "standins/host/src/core/openaddressing.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class ReferenceMaker;

namespace HostStandin {

/// Guards a list for the few steps of one change or look-up. Letting go is a plain store, so that a change costs one
/// atomic step, not two: each such step waits for all the writes before it, such as those that made a new object. A
/// thread that finds the lock taken waits its turn, giving way to others while it does.
class ListLock {
public:
    void lock() {
        while (taken.exchange(true, std::memory_order_acquire)) {
            waitUntilFree();
        }
    }
    void unlock() { taken.store(false, std::memory_order_release); }

private:
    void waitUntilFree() const;

    std::atomic<bool> taken = false;
};

/// All the references between one maker and one target, as one of the two records them.
struct Link {
    ReferenceMaker* other = nullptr;
    // Packed, as every object has a list of them.
    int count : 31 = 0;
    bool real : 1 = true;
    /// Where the latest reference was put. Makers may move their slots, so it is only a hint.
    int slot = -1;
};

/// A link as a walk over a list takes it: its other end, whether it is real, and the handle of the other end, by which
/// the walk can tell whether that still lives. Handles fit in 32 bits, so that a long list's copy takes little room.
struct ListedLink {
    ReferenceMaker* other;
    std::uint32_t handle;
    bool real;
};

/// A list's links, the first few of them in place, where its owner keeps room for as many as most lists never outgrow,
/// so that they need nothing on the heap.
class LinkStore {
public:
    /// The room outlives the store.
    LinkStore(Link* inPlace, const std::uint32_t room) : data(inPlace), capacity(room) {}
    /// The links in place are not moved along.
    LinkStore(const LinkStore&) = delete;
    LinkStore& operator=(const LinkStore&) = delete;
    ~LinkStore() { release(); }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Link* begin() { return data; }
    Link* end() { return data + count; }
    const Link* begin() const { return data; }
    const Link* end() const { return data + count; }
    Link& operator[](const std::size_t i) { return data[i]; }
    const Link& operator[](const std::size_t i) const { return data[i]; }
    Link& back() { return data[count - 1]; }
    const Link& back() const { return data[count - 1]; }

    void push_back(const Link& link) {
        if (count == capacity) {
            grow();
        }
        data[count++] = link;
    }
    void pop_back() { --count; }
    void clear() { count = 0; }
    /// The others move up, in their order.
    void dropFront(const std::size_t dropped) {
        count = std::uint32_t(count - dropped);
        std::memmove(static_cast<void*>(data), data + dropped, count * sizeof(Link));
    }
    /// The others keep their order.
    template <class Predicate>
    void eraseIf(const Predicate& drops) {
        count = std::uint32_t(std::remove_if(begin(), end(), drops) - begin());
    }

private:
    /// From this size on, a list's links are kept in pages of their own.
    static constexpr std::size_t MAPPED_FROM = std::size_t(1) << 20;
    static bool isMapped(std::size_t room);
    void grow();
    void release();

    Link* data;
    std::uint32_t count = 0;
    std::uint32_t capacity : 31;
    bool onHeap : 1 = false;
};

/// One object's links in one direction, oldest first. Every change and look-up takes constant time, and any thread
/// may use it. A short list holds nothing but its links, since most objects have only a few.
class LinkList {
public:
    /// The room for the first links outlives the list.
    LinkList(Link* inPlace, std::uint32_t room);
    /// The index of a long list holds on to its links.
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;
    ~LinkList();

    /// Both answer the link as it is afterwards; its count is 0 when it is gone or was not there.
    Link add(ReferenceMaker* other, bool real, int slot);
    Link remove(ReferenceMaker* other, int count);

    /// `other` must be alive: the links are found by its handle.
    std::optional<Link> find(ReferenceMaker* other) const;
    std::vector<Link> snapshot() const;
    /// As a snapshot, with the handle of each link's other end, by which a caller can tell whether that still lives
    /// before it asks for the link again, and with the removals until then.
    void snapshotWithHandles(std::vector<ListedLink>& live, std::uint64_t& removalsSoFar) const;
    /// As snapshotWithHandles, into `room`, when the live links fit there. Answers how many there are: more than fit
    /// when they were not taken.
    std::size_t snapshotInto(std::span<ListedLink> room, std::uint64_t& removalsSoFar) const;
    /// How many links have gone from the list. While it stays the same, every link that was there still is.
    std::uint64_t removalCount() const { return removals.load(std::memory_order_acquire); }
    // Asked by every notification and every object that goes, so made in place.
    bool isEmpty() const { return liveCount.load(std::memory_order_acquire) == 0; }
    bool hasReal() const { return std::uint32_t(keepers.load(std::memory_order_acquire)) > 0; }

    /// Appends the other ends of the real links. Each link costs one of `budget`; false when that runs out.
    bool collectReal(std::vector<ReferenceMaker*>& others, std::size_t& budget) const;

    /// The TargetLocks on the object whose dependents these are.
    void changeLocks(int by);
    /// Whether there is a real link or a lock, in one look.
    bool keepsAlive() const { return keepers.load(std::memory_order_acquire) != 0; }

private:
    static constexpr std::size_t NOWHERE = SIZE_MAX;

    /// Where each link lies in the list, by open addressing on the handle of its other end. Handles are given out in
    /// turn, so makers that were made one after another lie side by side in the index as in the list, and filling or
    /// emptying a long list in order reads the memory in order. A place holds the low half of the handle, so that
    /// moving places never reads the list or the objects.
    class Index {
    public:
        explicit Index(const LinkStore& links) : links(links) {}

        std::size_t find(const ReferenceMaker* other, std::uint64_t handle) const;
        /// The position of the link to `other`. When there is none, enters `position` for it, where the caller then
        /// puts the link: the end of a list whose every link has its place.
        std::size_t findOrEnter(const ReferenceMaker* other, std::uint64_t handle, std::size_t position);
        /// The link at the position must be in the list already.
        void insert(std::size_t position, std::uint64_t handle);
        /// Gives up the place of the link at the position, which is still in the list, and moves up the places after
        /// it that would otherwise no longer be found.
        void erase(std::size_t position, std::uint64_t handle);
        /// After the list has closed up its gaps: `moved` holds the new position of each link by its former one, and
        /// `kept` how many links are left.
        void renumber(const std::vector<std::uint32_t>& moved, std::uint32_t kept);
        /// After the list has lost that many links from its front, which had no places.
        void shiftDown(std::size_t dropped);
        /// The places in use: one for each link.
        std::size_t size() const { return count; }
        /// Counts a link that went from an end of the list, which was found without the index. Answers whether so many
        /// have gone that way since the index was last asked that keeping it up costs more than making it again.
        bool outlivedByEndRemoval(const std::size_t live) { return 4 * ++endRemovals >= live; }
        void used() { endRemovals = 0; }

        /// Whether the link at the position has a place, rather than waiting at the end of the list for one.
        bool covers(const std::size_t position) const { return position < covered; }
        /// Whether a link to the maker of that handle may be in the list. One made after every maker that ever joined
        /// is not, so it joins without being looked for.
        bool mayHold(const std::uint64_t handle) const { return handle <= highest; }
        /// Notes a link that joins at the end without a place.
        void joinedUnplaced(const std::uint64_t handle) { highest = std::max(highest, handle); }
        /// Gives a place to every link that waits for one. Answers whether there were any.
        bool catchUp();
        /// After the list has lost links from its end: those that waited for a place there have gone.
        void shortened() { covered = std::min<std::size_t>(covered, links.size()); }

    private:
        /// All zeroes when free, so that a table comes free from the allocator without being written.
        struct Place {
            std::uint32_t tag = 0;
            /// One more than the link's position.
            std::uint32_t after = 0;

            bool isFree() const { return after == 0; }
            std::size_t position() const { return after - 1; }
        };

        /// Each turn of the handles round the table starts one place further on, so that makers that take a power of
        /// two of handles each do not all crowd onto the same places.
        std::size_t home(const std::uint32_t tag) const { return (tag + (tag >> std::countr_zero(room))) & (room - 1); }
        std::size_t next(std::size_t place) const { return (place + 1) & (room - 1); }
        /// Two handles may share their low half.
        bool holds(const Place& place, const ReferenceMaker* other) const {
            return links[place.position()].other == other;
        }
        /// Makes room for one more place, keeping the table at most half full.
        void reserveOne() {
            if (2 * (count + 1) > room) {
                resize(std::max(SMALLEST, 2 * room));
            }
        }
        /// Moves the places into a table of the given size, by their tags alone.
        void resize(std::size_t grown);

        static constexpr std::size_t SMALLEST = 32;

        const LinkStore& links;
        PlaceTable<Place> places;
        /// How many places the table has: a power of two, or none yet.
        std::size_t room = 0;
        std::size_t count = 0;
        /// Removals from the ends since the index was last needed.
        std::size_t endRemovals = 0;
        /// The links before this position have their places; those from it on are entered only once a look-up needs
        /// them, as a long list mostly grows by new makers at its end and is emptied from an end.
        std::size_t covered = 0;
        /// The highest handle of any maker that joined since the index was made.
        std::uint64_t highest = 0;
    };
    /// A link's position, or NOWHERE.
    std::size_t locate(const ReferenceMaker* other) const;
    /// Of a link that is at neither end.
    std::size_t locateInside(const ReferenceMaker* other) const;
    /// Of an object that is alive.
    static std::uint64_t handleOf(const ReferenceMaker* other);
    /// After the link at `removed` has gone: moves the ends of the list past removed links, and leaves out the places
    /// of the others once they are many, so that the list stays in proportion.
    void compact(std::size_t removed);
    /// Leaves out the places of removed links all through the list.
    void closeGaps();
    /// Makes the index of a list that has grown too long to search.
    void reindex() const;
    /// The index, made again if the list gave it up while it was being emptied from an end and is still too long to
    /// search. Each making is paid for by the removals for which the index was spared.
    Index* indexed() const;

    /// Asks for the list's own lines before its lock is taken.
    void prefetchForChange() const;

    /// Lists are many and mostly short, so they share a few locks, by their place in memory. A list never takes
    /// another list's lock while it holds its own.
    ListLock& mutex() const;

    /// Removed links leave a place whose `other` is null until the list is compacted.
    LinkStore links;
    /// Changed only under the lock, by one holder at a time, so without an atomic step of its own; read also without
    /// the lock, since its value at any moment is an answer.
    template <class T>
    static void changeAsHolder(std::atomic<T>& value, const T by) {
        value.store(T(value.load(std::memory_order_relaxed) + by), std::memory_order_release);
    }
    /// The real links in the low half of `keepers`, the locks in the high half: so whether anything keeps the object
    /// alive is one read, also while another thread changes either.
    static constexpr int LOCKS_SHIFT = 32;
    static std::uint64_t keepersBy(int realLinks, int locks);

    /// Every link before it has been removed.
    std::uint32_t oldestLive = 0;
    std::atomic<std::uint32_t> liveCount = 0;
    /// None until the list is too long to search, or while it is emptied from an end without being searched. Made by
    /// a look-up under the lock.
    mutable std::unique_ptr<Index> index;
    std::atomic<std::uint64_t> keepers = 0;
    std::atomic<std::uint64_t> removals = 0;
};

/// An object's links, to its targets and from its dependents, made with one allocation. It outlives the object while
/// anyone still holds it, as a walk over the dependents must survive their target's deletion.
class ObjectLinks {
public:
    /// Held by its object. The links to the first `targetsInPlace` targets lie in the same block: as many as objects of
    /// the kind mostly have, so that one with no targets, such as a transform, takes no room for them.
    static ObjectLinks* make(std::uint32_t targetsInPlace);
    ObjectLinks(const ObjectLinks&) = delete;
    ObjectLinks& operator=(const ObjectLinks&) = delete;

    void hold() { holders.fetch_add(1, std::memory_order_relaxed); }
    /// The last to let go deletes it. One that finds itself the only holder is the last: nobody else can take hold of
    /// the links of an object that is going, so it spares the atomic step.
    void release() {
        if (holders.load(std::memory_order_acquire) == 1 || holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destroy();
        }
    }

    /// The default for objects: a node has three targets, and most other objects fewer.
    static constexpr std::uint32_t TARGETS_IN_PLACE = 3;
    /// Of a block with the default room; no other is larger in the scenes that have many objects.
    static std::size_t usualSize() { return blockSize(TARGETS_IN_PLACE); }

private:
    explicit ObjectLinks(std::uint32_t targetsInPlace);
    ~ObjectLinks() = default;
    void destroy();
    static std::size_t blockSize(const std::uint32_t targetsInPlace) {
        return sizeof(ObjectLinks) + targetsInPlace * sizeof(Link);
    }
    /// The room for the targets' links, which follows the block's members.
    Link* roomInPlace() { return reinterpret_cast<Link*>(this + 1); }

    /// Most targets have one dependent.
    Link dependentInPlace;

public:
    LinkList targets;
    /// Empty for a maker that is not a target.
    LinkList dependents{&dependentInPlace, 1};

private:
    std::atomic<std::uint32_t> holders = 1;
    /// The links in place, by which the block's size is known when it goes.
    const std::uint32_t targetsInPlace;
};
static_assert(sizeof(ObjectLinks) % alignof(Link) == 0, "The room in place follows the members");

/// Keeps an object's links from being deleted.
class LinksHold {
public:
    explicit LinksHold(ObjectLinks& links) : links(links) { links.hold(); }
    LinksHold(const LinksHold&) = delete;
    LinksHold& operator=(const LinksHold&) = delete;
    ~LinksHold() { links.release(); }

    ObjectLinks& links;
};

} // namespace HostStandin
