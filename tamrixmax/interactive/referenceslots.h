#pragma once

#include "tamrixlib/containers/stack.h"

#include <unordered_map>

class ReferenceTarget;

namespace Tamrix {

/// The reference table of a maker that holds a whole scene: finding an object and a free slot take constant time.
class ReferenceSlots {
public:
    /// The first `reservedCount` slots are never handed out.
    explicit ReferenceSlots(int reservedCount);

    const Stack<ReferenceTarget*>& getAll() const { return references; }
    /// -1 when no slot holds the object.
    int find(ReferenceTarget* target) const;

    /// An empty slot: the one freed last, or else a new one.
    int acquire();
    /// Null frees the slot.
    void set(int slot, ReferenceTarget* target);

private:
    int reservedCount;
    Stack<ReferenceTarget*> references;
    Stack<int> freeReferenceSlots;
    std::unordered_map<ReferenceTarget*, int> slotOf;
};

} // namespace Tamrix
