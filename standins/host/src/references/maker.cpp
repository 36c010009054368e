#include "standins/host/src/core/holdstate.h"
#include "standins/host/src/references/graph.h"

#include <host/assets.h>
#include <host/hold.h>

#include <atomic>
#include <memory>

using namespace HostStandin;

namespace {

/// Rises whenever a maker is destroyed, so that a walk can tell that the makers it is holding on to are still there.
std::atomic<std::uint64_t> destroyedMakers = 0;

class SlotRestore final : public RestoreObj {
public:
    SlotRestore(ReferenceMaker& maker, const int slot, ReferenceTarget* before, ReferenceTarget* after)
        : makerHandle(Animatable::GetHandleByAnim(&maker)), slot(slot), before(before), after(after) {}

    void Restore(int) override { put(before); }
    void Redo() override { put(after); }

    void StepReplayed() override {
        if (ReferenceMaker* maker = makerWithSlot()) {
            maker->ReferenceChangedByHost(slot);
        }
    }

    MSTR Description() override { return u"Replace Reference"; }

private:
    ReferenceMaker* makerWithSlot() const {
        auto* maker = static_cast<ReferenceMaker*>(Animatable::GetAnimByHandle(makerHandle));
        return maker && slot < maker->NumRefs() ? maker : nullptr;
    }

    void put(const TargetLock& target) const {
        if (ReferenceMaker* maker = makerWithSlot()) {
            maker->ReplaceReference(slot, target.get());
        }
    }

    const AnimHandle makerHandle;
    const int slot;
    const TargetLock before;
    const TargetLock after;
};

/// For `former` the link is asked, since a maker may answer by the slot that a target is in.
bool changesRealDependency(ReferenceMaker& maker, ReferenceTarget* former, ReferenceTarget* target) {
    const std::optional<Link> link = ReferenceGraph::targetsOf(maker).find(former);
    return (link && link->real) || (target && maker.IsRealDependency(target));
}

} // namespace

void RefEnumProc::BeginEnumeration(const bool preventDuplicates) {
    if (enumerationDepth++ == 0) {
        visitOnce = preventDuplicates;
    }
}

void RefEnumProc::EndEnumeration() {
    if (enumerationDepth > 0 && --enumerationDepth == 0) {
        visitedMakers.clear();
    }
}

// A walk of a whole scene asks for it for every maker that it reaches, and the bits are in use by then.
inline bool RefEnumProc::Visited::insertBit(const AnimHandle handle) {
    const std::size_t word = std::size_t(handle / 64);
    if (word >= bits.size()) [[unlikely]] {
        bits.resize(std::max(word + 1, 2 * bits.size()));
    }
    const std::uint64_t bit = std::uint64_t(1) << (handle % 64);
    const bool isNew = !(bits[word] & bit);
    bits[word] |= bit;
    return isNew;
}

// A walk asks for it and for contains for every maker and target that it reaches, so both are made in place there.
inline bool RefEnumProc::Visited::insert(const AnimHandle handle) {
    highest = std::max(highest, handle);
    if (!bits.empty()) {
        return insertBit(handle);
    }
    if (2 * (count + 1) > slots.size()) {
        growTable();
        if (!bits.empty()) {
            return insertBit(handle);
        }
    }
    return insertInTable(handle);
}

inline bool RefEnumProc::Visited::contains(const AnimHandle handle) const {
    if (!bits.empty()) {
        const std::size_t word = std::size_t(handle / 64);
        return word < bits.size() && (bits[word] >> (handle % 64) & 1);
    }
    if (slots.empty()) {
        return false;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = std::size_t(handle * 0x9E3779B97F4A7C15ull >> 20) & mask;; slot = (slot + 1) & mask) {
        if (slots[slot] == handle) {
            return true;
        }
        if (slots[slot] == Animatable::kInvalidAnimHandle) {
            return false;
        }
    }
}

bool RefEnumProc::Visited::insertInTable(const AnimHandle handle) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = std::size_t(handle * 0x9E3779B97F4A7C15ull >> 20) & mask;; slot = (slot + 1) & mask) {
        if (slots[slot] == handle) {
            return false;
        }
        if (slots[slot] == Animatable::kInvalidAnimHandle) {
            slots[slot] = handle;
            ++count;
            return true;
        }
    }
}

void RefEnumProc::Visited::growTable() {
    const std::size_t grown = std::max<std::size_t>(64, 2 * slots.size());
    std::vector<AnimHandle> former = std::exchange(slots, {});
    count = 0;
    // Handles are handed out in order, so the bits of all of them up to the highest seen take little room.
    if (grown * sizeof(AnimHandle) > (highest / 64 + 1) * sizeof(std::uint64_t)) {
        bits.resize(std::size_t(highest / 64 + 1));
        for (const AnimHandle each : former) {
            if (each != Animatable::kInvalidAnimHandle) {
                insertBit(each);
            }
        }
        return;
    }
    slots.resize(grown);
    for (const AnimHandle each : former) {
        if (each != Animatable::kInvalidAnimHandle) {
            insertInTable(each);
        }
    }
}

void RefEnumProc::Visited::clear() {
    slots = {};
    bits = {};
    count = 0;
    highest = 0;
}

ReferenceMaker::ReferenceMaker() : ReferenceMaker(ObjectLinks::TARGETS_IN_PLACE) {}

ReferenceMaker::ReferenceMaker(const std::uint32_t targetsInPlace) : links(ObjectLinks::make(targetsInPlace)) {}

ReferenceMaker::~ReferenceMaker() {
    destroyedMakers.fetch_add(1, std::memory_order_release);
    // Nearly every maker has let go of its targets before, as one that is deleted does.
    if (!links->targets.isEmpty()) {
        // All links go first: a target that is deleted must not reach back to what is left of this object.
        std::vector<TargetLock> released;
        for (const Link& link : links->targets.snapshot()) {
            auto& target = static_cast<ReferenceTarget&>(*link.other);
            if (link.real) {
                released.emplace_back(&target);
            }
            ReferenceGraph::unlink(*this, target, link.count);
        }
    }
    links->release();
}

void ReferenceMaker::ReferenceChangedByHost(int) {
    if (IsRefTarget()) {
        static_cast<ReferenceTarget*>(this)->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
}

RefResult ReferenceMaker::ReplaceReference(const int i, const RefTargetHandle target, const BOOL deleteOld) {
    // A maker that takes hold of many targets, such as a list of a scene's nodes, finds each new one's links elsewhere
    // in memory: they are asked for while the maker's own side is looked at.
    if (target) {
        ReferenceGraph::prefetchDependents(*target);
    }
    ReferenceTarget* former = i < NumRefs() ? GetReference(i) : nullptr;
    if (former == target) {
        return REF_SUCCEED;
    }
    if (target && IsRealDependency(target) && ReferenceGraph::wouldLoop(*this, *target)) {
        return REF_FAIL;
    }
    if (holdState.holding() && changesRealDependency(*this, former, target)) {
        theHold.Put(new SlotRestore(*this, i, former, target));
    }

    SetReference(i, target);
    if (target) {
        ReferenceGraph::link(*this, *target, i);
    }
    if (former && ReferenceGraph::unlink(*this, *former, 1) && deleteOld) {
        former->MaybeAutoDelete();
    }
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
    // A maker of many references, such as a list of a scene's nodes, lets go of targets that lie all over memory, and
    // each of them would keep it waiting twice: for the target and for its links. So both are asked for some slots
    // ahead, the target twice as far as its links, which can be found only once the target has arrived.
    constexpr int MANY = 64;
    constexpr int AHEAD = 8;
    // A letting go may change the number of slots, so it is asked again after each; most makers that go have none.
    int count = NumRefs();
    const bool fetchAhead = count >= MANY;
    for (int i = 0; i < count; ++i, count = NumRefs()) {
        if (fetchAhead && i + 2 * AHEAD < count) {
            ReferenceGraph::prefetchObject(GetReference(i + 2 * AHEAD));
            if (const ReferenceTarget* soon = GetReference(i + AHEAD)) {
                ReferenceGraph::prefetchLinks(*soon);
            }
        }
        DeleteReference(i);
    }
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteAllRefs() {
    // Only a target has dependents, and most objects that are deleted have none left: both are known from the list,
    // without asking the object what it is.
    if (!links->dependents.isEmpty()) {
        static_cast<ReferenceTarget*>(this)->DeleteAllRefsToMe();
    }
    return DeleteAllRefsFromMe();
}

void ReferenceMaker::DeleteMe() {
    const HoldSuspend unrecorded;
    SetAFlag(A_LOCK_TARGET);
    DeleteAllRefs();
    DeleteThis();
}

int ReferenceMaker::FindRef(const RefTargetHandle target) {
    const int count = NumRefs();
    for (int i = 0; i < count; ++i) {
        if (GetReference(i) == target) {
            return i;
        }
    }
    return -1;
}

bool ReferenceMaker::EnumRefHierarchy(RefEnumProc& proc, bool /*includeCustAttribs*/, bool /*includeIndirectRefs*/,
                                      const bool includeNonPersistent, const bool preventDuplicates) {
    proc.BeginEnumeration(preventDuplicates);
    struct Enumeration {
        RefEnumProc& proc;
        ~Enumeration() { proc.EndEnumeration(); }
    } const enumeration{proc};

    // A visitor may delete what is waiting, so each maker keeps its handle, and is looked up by it only when some maker
    // has been destroyed since it was put on the list. Weak references can lead in a circle, so their targets are
    // visited once in any case.
    struct Waiting {
        ReferenceMaker* maker;
        AnimHandle handle;
        std::uint64_t destroyedBefore;
        bool weak;
    };
    // Walks nest, and each takes the list of its depth from those that earlier ones of the thread have left; a list
    // that a deeper walk adds does not move the others. Every maker of a walk of a whole scene begins one, so the list
    // is found by two reads.
    struct Lists {
        std::vector<std::unique_ptr<std::vector<Waiting>>> byDepth;
        std::size_t depth = 0;
    };
    [[gnu::tls_model("initial-exec")]] thread_local Lists lists;
    if (lists.depth == lists.byDepth.size()) {
        lists.byDepth.push_back(std::make_unique<std::vector<Waiting>>());
    }
    std::vector<Waiting>& waiting = *lists.byDepth[lists.depth++];
    struct GiveBack {
        Lists& lists;
        std::vector<Waiting>& waiting;
        ~GiveBack() {
            waiting.clear();
            --lists.depth;
        }
    } const giveBack{lists, waiting};

    // Each entry is made where it lies in the list: one copied there from a temporary would be read back while its
    // halves are still being written, which the processor cannot answer from the writes.
    waiting.emplace_back(this, GetHandleByAnim(this), destroyedMakers.load(std::memory_order_acquire), false);
    while (!waiting.empty()) {
        // Read member by member, as an entry that was just made is still on its way into the list.
        const Waiting& next = waiting.back();
        ReferenceMaker* const waitingMaker = next.maker;
        const AnimHandle handle = next.handle;
        const std::uint64_t destroyedBefore = next.destroyedBefore;
        const bool weak = next.weak;
        waiting.pop_back();
        // A handle is never given to another object, so one that is gone may be counted as visited.
        if ((proc.visitOnce || weak) && !proc.visitedMakers.insert(handle)) {
            continue;
        }
        const std::uint64_t destroyed = destroyedMakers.load(std::memory_order_acquire);
        auto* maker =
            destroyed == destroyedBefore ? waitingMaker : static_cast<ReferenceMaker*>(GetAnimByHandle(handle));
        if (!maker) {
            continue;
        }
        const int answer = proc.proc(maker);
        if (answer == REF_ENUM_HALT) {
            return false;
        }
        const std::uint64_t destroyedNow = destroyedMakers.load(std::memory_order_acquire);
        for (int i = answer == REF_ENUM_SKIP ? -1 : maker->NumRefs() - 1; i >= 0; --i) {
            if (ReferenceTarget* target = maker->GetReference(i)) {
                // A target that has been visited would be passed over when its turn came, as the visited only grow
                // during a walk: the many nodes that share an object and a material are spared putting them on the
                // list again and again.
                const AnimHandle targetHandle = GetHandleByAnim(target);
                if (proc.visitOnce && proc.visitedMakers.contains(targetHandle)) {
                    continue;
                }
                const bool isWeak = !maker->IsRealDependency(target);
                if (includeNonPersistent || !isWeak) {
                    waiting.emplace_back(target, targetHandle, destroyedNow, isWeak);
                }
            }
        }
    }
    return true;
}

void ReferenceMaker::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
        return;
    }
    Animatable::EnumAuxFiles(callback, flags);
    if (flags & FILE_ENUM_DONT_RECURSE) {
        return;
    }
    for (int i = 0; i < NumRefs(); ++i) {
        if (ReferenceTarget* target = GetReference(i); target && IsRealDependency(target)) {
            target->EnumAuxFiles(callback, flags);
        }
    }
}

void SingleRefMaker::SetRef(const RefTargetHandle newTarget) {
    ReplaceReference(0, newTarget);
}
