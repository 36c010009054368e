#include "standins/host/src/references/graph.h"

#include <host/hold.h>

#include <array>

using namespace HostStandin;

namespace {

/// Marks a maker that is passing on what it heard through a weak reference. Only those can lead in a circle.
class WeakHop {
public:
    explicit WeakHop(const ReferenceMaker* maker) : maker(maker), outer(std::exchange(innermost, this)) {}
    WeakHop(const WeakHop&) = delete;
    ~WeakHop() { innermost = outer; }

    static bool isUnderWay(const ReferenceMaker* maker) {
        const WeakHop* hop = innermost;
        while (hop && hop->maker != maker) {
            hop = hop->outer;
        }
        return hop != nullptr;
    }

private:
    // Every notification asks for it, so it is reached without a call: the host library comes with the program.
    [[gnu::tls_model("initial-exec")]] static inline thread_local const WeakHop* innermost = nullptr;

    const ReferenceMaker* const maker;
    const WeakHop* const outer;
};

RefResult passOn(const ListedLink& link, const Interval& changeInt, const PartID partId, const RefMessage message,
                 const SClass_ID superClass) {
    if (!link.other->IsRefTarget() || (!link.real && WeakHop::isUnderWay(link.other))) {
        return REF_SUCCEED;
    }
    std::optional<WeakHop> hop;
    if (!link.real) {
        hop.emplace(link.other);
    }
    return static_cast<ReferenceTarget*>(link.other)->NotifyDependents(changeInt, partId, message, superClass);
}

/// A list of dependents with their handles, as of one moment. As nearly every change is told to a few dependents, a
/// short list is taken into room of its own; a longer one into a list that earlier notifications of the thread have
/// left, as notifications nest.
class Snapshot {
public:
    Snapshot(const LinkList& dependents, std::uint64_t& removals) {
        const std::size_t count = dependents.snapshotInto(inPlace, removals);
        if (count <= IN_PLACE) {
            first = inPlace.data();
            last = first + count;
            return;
        }
        Lists* const kept = spares ? spares : makeSpares();
        if (kept && !kept->empty()) {
            longer = std::move(kept->back());
            kept->pop_back();
        }
        dependents.snapshotWithHandles(longer, removals);
        first = longer.data();
        last = first + longer.size();
    }
    Snapshot(const Snapshot&) = delete;
    ~Snapshot() {
        // The long lists of shared materials would hold on to much memory.
        if (spares && longer.capacity() > 0 && longer.capacity() <= LONGEST_KEPT) {
            longer.clear();
            spares->push_back(std::move(longer));
        }
    }

    const ListedLink* begin() const { return first; }
    const ListedLink* end() const { return last; }

private:
    static constexpr std::size_t IN_PLACE = 4;
    static constexpr std::size_t LONGEST_KEPT = 256;
    using Lists = std::vector<std::vector<ListedLink>>;

    /// Owns a thread's spare lists until the thread ends; notifications after that take none.
    struct Owner {
        Owner() = default;
        Owner(const Owner&) = delete;
        ~Owner() {
            spares = nullptr;
            sparesGone = true;
        }
        Lists lists;
    };
    static Lists* makeSpares() {
        if (sparesGone) {
            return nullptr;
        }
        thread_local Owner owner;
        spares = &owner.lists;
        return spares;
    }

    // Every notification with many dependents asks for them, so they are plain values that are reached without a call,
    // and only the first asks for the owner, which is made on first use.
    [[gnu::tls_model("initial-exec")]] static inline thread_local Lists* spares = nullptr;
    [[gnu::tls_model("initial-exec")]] static inline thread_local bool sparesGone = false;

    std::array<ListedLink, IN_PLACE> inPlace;
    std::vector<ListedLink> longer;
    const ListedLink* first;
    const ListedLink* last;
};

/// Whether a maker that was a dependent when the list was taken still lives and still is one. A maker that is destroyed
/// takes its links with it, so while no link has gone, all are there.
bool stillDepends(const LinkList& dependents, ReferenceMaker* maker, const AnimHandle handle,
                  const std::uint64_t removalsThen) {
    return dependents.removalCount() == removalsThen ||
           (Animatable::GetAnimByHandle(handle) == maker && dependents.find(maker));
}

/// Tells one dependent that `target` is going, and clears the slots that it has not cleared by itself.
void dismiss(ReferenceMaker& maker, ReferenceTarget& target) {
    const LinkList& dependents = ReferenceGraph::dependentsOf(target);
    const auto inHintedSlot = [&](const Link& link) {
        return link.slot < maker.NumRefs() ? maker.GetReference(link.slot) : nullptr;
    };
    const bool hintWasRight = inHintedSlot(*dependents.find(&maker)) == &target;

    PartID partId = PART_ALL;
    maker.NotifyRefChanged(FOREVER, &target, partId, REFMSG_TARGET_DELETED, FALSE);

    // Knowing that the maker has emptied the hinted slot spares a search through all its others.
    std::optional<Link> link = dependents.find(&maker);
    const bool clearedByMaker = link && link->count == 1 && hintWasRight && !inHintedSlot(*link);
    for (; link; link = dependents.find(&maker)) {
        const int slot = clearedByMaker ? -1 : ReferenceGraph::findSlot(*link, target);
        if (slot < 0) {
            ReferenceGraph::unlink(maker, target, link->count);
        } else {
            maker.ReplaceReference(slot, nullptr, FALSE);
            maker.ReferenceChangedByHost(slot);
        }
    }
}

} // namespace

ReferenceTarget::ReferenceTarget() = default;

ReferenceTarget::ReferenceTarget(const std::uint32_t targetsInPlace) : ReferenceMaker(targetsInPlace) {}

ReferenceTarget::~ReferenceTarget() {
    // Only a target that is destroyed without DeleteMe still has dependents.
    if (HasDependents()) {
        const HoldSuspend unrecorded;
        DeleteAllRefsToMe();
    }
}

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, const PartID partId, const RefMessage message,
                                            const SClass_ID superClass, const BOOL propagate,
                                            const RefTargetHandle target) {
    // Many objects, such as a node that nothing watches, have nobody to tell; an empty list is the answer as of that
    // moment, as any other would be as of the moment its lock was let go.
    if (ReferenceGraph::dependentsOf(*this).isEmpty()) {
        return REF_SUCCEED;
    }
    // A receiver may drop its reference, or delete any object, this one included.
    const LinksHold held(ReferenceGraph::linksOf(*this));
    const LinkList& dependents = held.links.dependents;
    std::uint64_t removals = 0;
    const Snapshot snapshot(dependents, removals);
    for (const ListedLink& link : snapshot) {
        if (!stillDepends(dependents, link.other, link.handle, removals)) {
            continue;
        }
        PartID passedPart = partId;
        RefResult answer = REF_SUCCEED;
        if (superClass == NOTIFY_ALL || superClass == link.other->SuperClassID()) {
            answer = link.other->NotifyRefChanged(changeInt, target ? target : this, passedPart, message, propagate);
        }
        if (propagate && answer != REF_STOP && answer != REF_HALT &&
            stillDepends(dependents, link.other, link.handle, removals)) {
            answer = passOn(link, changeInt, passedPart, message, superClass);
        }
        if (answer == REF_HALT) {
            return REF_HALT;
        }
    }
    return REF_SUCCEED;
}

BOOL ReferenceTarget::HasDependents() const {
    return !ReferenceGraph::dependentsOf(*this).isEmpty();
}

BOOL ReferenceTarget::HasRealDependents() const {
    return ReferenceGraph::dependentsOf(*this).hasReal();
}

std::vector<ReferenceMaker*> ReferenceTarget::Dependents() const {
    std::vector<ReferenceMaker*> makers;
    for (const Link& link : ReferenceGraph::dependentsOf(*this).snapshot()) {
        makers.push_back(link.other);
    }
    return makers;
}

int ReferenceTarget::DoEnumDependents(DependentEnumProc* proc) {
    std::vector<AnimHandle> waiting{GetHandleByAnim(this)};
    std::unordered_set<AnimHandle> visited;
    while (!waiting.empty()) {
        const AnimHandle handle = waiting.back();
        waiting.pop_back();
        auto* maker = static_cast<ReferenceMaker*>(GetAnimByHandle(handle));
        if (!maker || !visited.insert(handle).second) {
            continue;
        }
        const int answer = proc->proc(maker);
        if (answer == DEP_ENUM_HALT) {
            return 1;
        }
        if (answer != DEP_ENUM_SKIP && maker->IsRefTarget()) {
            const std::vector<ReferenceMaker*> above = static_cast<ReferenceTarget*>(maker)->Dependents();
            std::transform(above.rbegin(), above.rend(), std::back_inserter(waiting), GetHandleByAnim);
        }
    }
    return 0;
}

RefResult ReferenceTarget::TestForLoop(const Interval&, const RefMakerHandle maker) {
    return maker && ReferenceGraph::wouldLoop(*maker, *this) ? REF_FAIL : REF_SUCCEED;
}

RefResult ReferenceTarget::DeleteAllRefsToMe() {
    // Most objects that are deleted have no dependents left, and then nothing needs to keep this one alive.
    if (!HasDependents()) {
        return REF_SUCCEED;
    }
    const StayAlive alive(*this);
    while (HasDependents()) {
        std::uint64_t removals = 0;
        const Snapshot snapshot(ReferenceGraph::dependentsOf(*this), removals);
        for (const ListedLink& link : snapshot) {
            if (stillDepends(ReferenceGraph::dependentsOf(*this), link.other, link.handle, removals)) {
                dismiss(*link.other, *this);
            }
        }
    }
    return REF_SUCCEED;
}

RefResult ReferenceTarget::TransferReferences(const RefTargetHandle oldTarget, const BOOL deleteOld) {
    if (!oldTarget || oldTarget == this) {
        return REF_FAIL;
    }
    RefResult result = REF_SUCCEED;
    for (const Link& link : ReferenceGraph::dependentsOf(*oldTarget).snapshot()) {
        // This object may be one that wraps the old target, and must keep it.
        for (int n = 0; n < link.count && link.other != this; ++n) {
            const int slot = ReferenceGraph::findSlot(link, *oldTarget);
            if (slot >= 0 && link.other->ReplaceReference(slot, this, FALSE) == REF_SUCCEED) {
                link.other->ReferenceChangedByHost(slot);
            } else {
                result = REF_FAIL;
            }
        }
    }
    if (deleteOld) {
        oldTarget->MaybeAutoDelete();
    }
    return result;
}

RefResult ReferenceTarget::MaybeAutoDelete() {
    const bool needed = TestAFlag(A_LOCK_TARGET) || ReferenceGraph::dependentsOf(*this).keepsAlive();
    return needed ? REF_FAIL : AutoDelete();
}

RefResult ReferenceTarget::AutoDelete() {
    DeleteMe();
    return REF_SUCCEED;
}

TargetLock::TargetLock(ReferenceTarget* target) : handle(Animatable::GetHandleByAnim(target)) {
    if (target) {
        ReferenceGraph::dependentsOf(*target).changeLocks(1);
    }
}

TargetLock::~TargetLock() {
    if (ReferenceTarget* target = release()) {
        target->MaybeAutoDelete();
    }
}

ReferenceTarget* TargetLock::get() const {
    // Not a static cast: the handle outlives the part of a dying object that makes it a target.
    return handle == Animatable::kInvalidAnimHandle
               ? nullptr
               : dynamic_cast<ReferenceTarget*>(Animatable::GetAnimByHandle(handle));
}

ReferenceTarget* TargetLock::release() {
    ReferenceTarget* target = get();
    handle = Animatable::kInvalidAnimHandle;
    if (target) {
        ReferenceGraph::dependentsOf(*target).changeLocks(-1);
    }
    return target;
}
