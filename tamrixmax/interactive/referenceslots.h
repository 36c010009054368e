#pragma once

#include "tamrixlib/containers/stack.h"

class ReferenceTarget;

namespace Tamrix {

/// The reference table of a maker that holds a whole scene: finding an object and a free slot take constant time.
class ReferenceSlots {
public:
    /// The first `reservedCount` slots are never handed out.
    explicit ReferenceSlots(int reservedCount);

    const Stack<ReferenceTarget*>& getAll() const { return references; }
    /// -1 when no slot holds the object. Where the index would take it is remembered, so that `set` putting it in a
    /// slot next need not search again.
    int find(ReferenceTarget* target) const;
    /// Brings in the part of the index where `find` will look for the object, so that a caller going through many
    /// objects need not wait for each in turn.
    void prefetch(const ReferenceTarget* target) const;

    /// Makes room in the index for that many more objects at once, rather than in steps as they come.
    void reserve(int count);

    /// An empty slot: the one freed last, or else a new one. Once the index is dropped, always a new one.
    int acquire();
    /// Null frees the slot.
    void set(int slot, ReferenceTarget* target);

    /// Before every slot is emptied at once: the index is let go of in one piece rather than entry by entry, and the
    /// slots that are emptied are not kept for reuse. `find`, `set` and `acquire` stay right, though `find` then looks
    /// through the slots one by one.
    void dropIndex();

private:
    static constexpr std::int64_t NO_SLOT = -1;
    static constexpr std::uint64_t TAG_MASK = 0xffffffffu;

    static std::uint64_t hashOf(const ReferenceTarget* target);
    /// Where the search for the object begins.
    std::int64_t homeOf(const ReferenceTarget* target) const;
    /// The low half of the hash above the slot.
    static std::int64_t entryOf(std::uint64_t hash, int slot);
    static int slotIn(std::int64_t entry);
    /// Answers the slot.
    int remember(const ReferenceTarget* target, int slot) const;
    /// Where `slotOf` would have the target, or its first empty place after that.
    std::int64_t placeOf(const ReferenceTarget* target) const;
    void index(int slot);
    void unindex(int slot);
    /// To that many places, a power of two.
    void growIndex(std::int64_t size);

    int reservedCount;
    Stack<ReferenceTarget*> references;
    Stack<int> freeReferenceSlots;
    /// The slot of each object that is held, by open addressing on the object's address, with a tag of its hash;
    /// NO_SLOT where empty. Half of it at most is used, so that searches stay short.
    Stack64<std::int64_t> slotOf;
    std::int64_t indexedCount = 0;
    /// Until `dropIndex`.
    bool indexed = true;
    /// The object that `find` last failed to find and the empty place where it looked last; valid until the index next
    /// changes.
    mutable const ReferenceTarget* missedTarget = nullptr;
    mutable std::int64_t missedPlace = NO_SLOT;
    /// The object that `find` last found and its slot, which many nodes in a row ask for, such as their common
    /// material; valid until that slot or that object is next set.
    mutable const ReferenceTarget* foundTarget = nullptr;
    mutable int foundSlot = -1;
};

} // namespace Tamrix
