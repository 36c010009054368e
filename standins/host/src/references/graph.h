#pragma once

#include "standins/host/src/references/linklist.h"

#include <host/references.h>

namespace HostStandin {

/// Keeps the links that makers and targets have of each other in step. The links are the host's own record: they
/// stay right while an object is only half built or half destroyed, and when a maker clears a slot by itself.
class ReferenceGraph {
public:
    static LinkList& targetsOf(const ReferenceMaker& maker) { return maker.links->targets; }
    static LinkList& dependentsOf(const ReferenceTarget& target) { return target.links->dependents; }
    /// Held, so that a walk over the dependents survives the deletion of their target.
    static ObjectLinks& linksOf(const ReferenceMaker& maker) { return *maker.links; }

    static void link(ReferenceMaker& maker, ReferenceTarget& target, int slot);
    /// Takes away that many references. Answers whether this ended a real dependency.
    static bool unlink(ReferenceMaker& maker, ReferenceTarget& target, int count);

    /// A slot of `link.other` that holds `target`, or -1.
    static int findSlot(const Link& link, ReferenceTarget& target);

    /// Whether `target` is `maker` or really depends on it.
    static bool wouldLoop(ReferenceMaker& maker, ReferenceTarget& target);

    /// Asks the memory for the lines of `size` bytes from `first`, while the caller works on something else. An address
    /// is only asked for, never read, so it may be that of an object that has gone.
    static void prefetchBytes(const void* first, const std::size_t size) {
        const auto* bytes = static_cast<const char*>(first);
        for (std::size_t line = 0; line < size; line += CACHE_LINE) {
            __builtin_prefetch(bytes + line);
        }
    }
    /// Of an object that is about to lose its references: its first lines, which hold where its links are.
    static void prefetchObject(const ReferenceMaker* maker) { prefetchBytes(maker, 2 * CACHE_LINE); }
    /// Its links, once the object has arrived. `maker` must be alive. Their size is not read, which would wait for
    /// them.
    static void prefetchLinks(const ReferenceMaker& maker) { prefetchBytes(maker.links, ObjectLinks::usualSize()); }

    /// The list of a target's dependents, which is about to change. `target` must be alive.
    static void prefetchDependents(const ReferenceTarget& target) {
        prefetchBytes(&target.links->dependents, sizeof(LinkList));
    }

private:
    static constexpr std::size_t CACHE_LINE = 64;
};

/// Keeps a target from deleting itself during an operation on it, without deleting it afterwards.
class StayAlive {
public:
    explicit StayAlive(const ReferenceTarget& target) : held(ReferenceGraph::linksOf(target)) {
        held.links.dependents.changeLocks(1);
    }
    StayAlive(const StayAlive&) = delete;
    ~StayAlive() { held.links.dependents.changeLocks(-1); }

private:
    const LinksHold held;
};

} // namespace HostStandin
