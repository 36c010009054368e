#pragma once

// The reference system: who depends on whom, how changes travel, and when an object is deleted.

#include <host/animatable.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ILoad;
class ISave;
class ReferenceMaker;
class ReferenceTarget;
class RemapDir;

using RefMakerHandle = ReferenceMaker*;
using RefTargetHandle = ReferenceTarget*;

namespace HostStandin {
class ObjectLinks;
class ReferenceGraph;
} // namespace HostStandin

enum RefResult {
    REF_FAIL,
    REF_SUCCEED,
    REF_DONTCARE,
    REF_STOP, ///< The receiver's own dependents are not told.
    REF_INVALID,
    REF_HALT, ///< Nobody else is told.
};

/// What has changed. Some messages carry a pointer here instead.
using PartID = ULONG_PTR;
inline constexpr PartID PART_TOPO = 0x1;
inline constexpr PartID PART_GEOM = 0x2;
inline constexpr PartID PART_TEXMAP = 0x4;
inline constexpr PartID PART_MTL = 0x8;
inline constexpr PartID PART_SELECT = 0x10;
inline constexpr PartID PART_SUBSEL_TYPE = 0x20;
inline constexpr PartID PART_DISPLAY = 0x40;
inline constexpr PartID PART_VERTCOLOR = 0x80;
inline constexpr PartID PART_TM = 0x1000;
inline constexpr PartID PART_OBJ = PART_TOPO | PART_GEOM;
inline constexpr PartID PART_ALL = 0x800037FF;

using RefMessage = unsigned;
inline constexpr RefMessage REFMSG_TARGET_DELETED = 0x20; ///< Only to direct dependents, before their slot is cleared.
inline constexpr RefMessage REFMSG_CHANGE = 0x50;
inline constexpr RefMessage REFMSG_TARGET_SELECTIONCHANGE = 0x80;
inline constexpr RefMessage REFMSG_NODE_LINK = 0xF6;
inline constexpr RefMessage REFMSG_NODE_NAMECHANGE = 0xF7;
inline constexpr RefMessage REFMSG_SUBANIM_STRUCTURE_CHANGED = 0xFA;
inline constexpr RefMessage REFMSG_NODE_WIRECOLOR_CHANGED = 0x210;
inline constexpr RefMessage REFMSG_GET_NODE_HANDLE = 0x220; ///< The part id points to a ULONG that a node fills.
inline constexpr RefMessage REFMSG_NODE_WSCACHE_UPDATED = 0x234;
inline constexpr RefMessage REFMSG_NODE_MATERIAL_CHANGED = 0x235;
inline constexpr RefMessage REFMSG_NODE_RENDERING_PROPERTY_CHANGED = 0x240;
inline constexpr RefMessage REFMSG_NODE_DISPLAY_PROPERTY_CHANGED = 0x241;
inline constexpr RefMessage REFMSG_DISPLAY_MATERIAL_CHANGE = 0x275;
inline constexpr RefMessage REFMSG_USER = 0x10000; ///< The first of the plug-ins' own messages.

/// In place of a super-class id: every dependent.
inline constexpr SClass_ID NOTIFY_ALL = 0xFFFFFFF0;

enum { REF_ENUM_CONTINUE, REF_ENUM_HALT, REF_ENUM_SKIP };

/// Visitor of ReferenceMaker::EnumRefHierarchy.
class HOST_API RefEnumProc {
public:
    virtual ~RefEnumProc() = default;

    /// Answers one of the REF_ENUM values.
    virtual int proc(ReferenceMaker* maker) = 0;

    /// Between these two, which nest, each maker is visited once over all walks.
    void BeginEnumeration(bool preventDuplicates = true);
    void EndEnumeration();

private:
    friend class ReferenceMaker;

    /// The handles of the makers visited: by open addressing while they are few, and once the table would be larger
    /// than one bit for every handle so far, in such bits.
    class Visited {
    public:
        /// False when the handle was there already.
        bool insert(AnimHandle handle);
        bool contains(AnimHandle handle) const;
        /// Also gives back the memory, which a walk of a whole scene makes large.
        void clear();

    private:
        bool insertInTable(AnimHandle handle);
        bool insertBit(AnimHandle handle);
        void growTable();

        std::vector<AnimHandle> slots;
        std::size_t count = 0;
        AnimHandle highest = 0;
        std::vector<std::uint64_t> bits;
    };

    int enumerationDepth = 0;
    bool visitOnce = true;
    Visited visitedMakers;
};

enum { DEP_ENUM_CONTINUE, DEP_ENUM_HALT, DEP_ENUM_SKIP };

/// Visitor of ReferenceTarget::DoEnumDependents.
class HOST_API DependentEnumProc {
public:
    virtual ~DependentEnumProc() = default;

    /// Answers one of the DEP_ENUM values.
    virtual int proc(ReferenceMaker* maker) = 0;
};

/// Holds references in numbered slots and hears from their targets. A class only stores and returns the pointers;
/// everybody, the class included, changes a slot through ReplaceReference.
///
/// Separate objects may be built, cloned and deleted on separate threads, also when they share targets.
class HOST_API ReferenceMaker : public Animatable {
public:
    ReferenceMaker();
    ReferenceMaker(const ReferenceMaker&) = delete;
    /// Lets go of whatever is still referenced, which may delete it.
    ~ReferenceMaker() override;

    SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
    virtual BOOL IsRefTarget() { return FALSE; }

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int /*i*/) { return nullptr; }
    virtual void SetReference(int /*i*/, RefTargetHandle) {}

    /// `target` is the reference through which the message arrives. The part id may be changed for those further up.
    virtual RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partId,
                                       RefMessage message, BOOL propagate) = 0;

    /// The host itself has changed slot `i`: by undo or redo, or because its target was deleted. By default a
    /// reference target then tells its dependents that everything has changed.
    virtual void ReferenceChangedByHost(int i);

    /// False makes the reference weak: it does not keep its target alive, make a loop, get undone or pull the
    /// target into a saved file. Asked when the reference is made.
    virtual BOOL IsRealDependency(ReferenceTarget*) { return TRUE; }

    /// REF_FAIL, with the slot as it was, when the reference would close a loop. Undoable. It sends no message.
    /// With `deleteOld` the former target is deleted when nothing else needs it.
    RefResult ReplaceReference(int i, RefTargetHandle target, BOOL deleteOld = TRUE);
    RefResult DeleteReference(const int i) { return ReplaceReference(i, nullptr); }
    RefResult DeleteAllRefsFromMe();
    /// In both directions.
    RefResult DeleteAllRefs();
    /// Deletes all references in both directions, then the object. Not undoable.
    void DeleteMe();

    /// The first slot that holds `target`, or -1.
    int FindRef(RefTargetHandle target);

    /// Visits this maker, then depth first everything that it references. Answers false when the visitor halted.
    /// There are no custom attributes or indirect references here; `includeNonPersistent` follows weak references.
    bool EnumRefHierarchy(RefEnumProc& proc, bool includeCustAttribs = true, bool includeIndirectRefs = true,
                          bool includeNonPersistent = true, bool preventDuplicates = true);

    /// The object's own data, in chunks. The host saves the references, and puts them back after Load.
    virtual IOResult Save(ISave*) { return IO_OK; }
    virtual IOResult Load(ILoad*) { return IO_OK; }

    /// Goes on to the references unless the flags hold FILE_ENUM_DONT_RECURSE.
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;

protected:
    /// For a class whose objects mostly have a number of targets other than a node's three: the links to that many
    /// are kept without an allocation of their own, and more take one.
    explicit ReferenceMaker(std::uint32_t targetsInPlace);
    ReferenceMaker& operator=(const ReferenceMaker&) { return *this; }

private:
    friend class HostStandin::ReferenceGraph;

    /// A target's dependents are kept here as well, so that every object makes one allocation for its links.
    HostStandin::ObjectLinks* const links;
};

/// Can be referenced. It is deleted when its last real dependent lets go of it.
class HOST_API ReferenceTarget : public ReferenceMaker {
public:
    ReferenceTarget();
    ~ReferenceTarget() override;

    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    BOOL IsRefTarget() override { return TRUE; }

    /// Tells the dependents of the given super class, oldest first, and with `propagate` theirs in turn, along every
    /// path. `target` stands in for this object towards the direct dependents.
    virtual RefResult NotifyDependents(const Interval& changeInt, PartID partId, RefMessage message,
                                       SClass_ID superClass = NOTIFY_ALL, BOOL propagate = TRUE,
                                       RefTargetHandle target = nullptr);

    BOOL HasDependents() const;
    BOOL HasRealDependents() const;
    /// The direct dependents, oldest first.
    std::vector<ReferenceMaker*> Dependents() const;
    /// Visits this object, then each direct or indirect dependent once. Answers 1 when the visitor halted.
    int DoEnumDependents(DependentEnumProc* proc);

    /// REF_FAIL when a reference from `maker` to this object would close a loop.
    RefResult TestForLoop(const Interval& refInterval, RefMakerHandle maker);

    /// Sends REFMSG_TARGET_DELETED and clears the dependents' slots, undoably. The object itself stays.
    RefResult DeleteAllRefsToMe();
    /// Points every dependent's reference to `oldTarget` at this object instead.
    RefResult TransferReferences(RefTargetHandle oldTarget, BOOL deleteOld = FALSE);

    /// Calls AutoDelete unless the object has a real dependent, a TargetLock or A_LOCK_TARGET.
    RefResult MaybeAutoDelete();
    virtual RefResult AutoDelete();

    /// A maker has made its first, or dropped its last, real reference to this object. In RefDeleted it may be
    /// half destroyed.
    virtual void RefAdded(RefMakerHandle) {}
    virtual void RefDeleted(RefMakerHandle) {}

    /// By default a new instance of the class with clones of the real references; null for an unregistered class.
    virtual RefTargetHandle Clone(RemapDir& remap);
    /// Every Clone ends with this: it records the mapping and copies what the base classes hold.
    virtual void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

protected:
    /// As for a maker.
    explicit ReferenceTarget(std::uint32_t targetsInPlace);
    ReferenceTarget& operator=(const ReferenceTarget&) { return *this; }
};

/// Keeps a target from being deleted automatically without depending on it, as undo records and script values must.
/// Releasing the lock deletes a target that nothing else needs.
class HOST_API TargetLock {
public:
    TargetLock() = default;
    explicit TargetLock(ReferenceTarget* target);
    TargetLock(const TargetLock& other) : TargetLock(other.get()) {}
    TargetLock(TargetLock&& other) noexcept : handle(std::exchange(other.handle, Animatable::kInvalidAnimHandle)) {}
    TargetLock& operator=(TargetLock other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~TargetLock();

    /// Null once the target has been deleted on purpose.
    ReferenceTarget* get() const;
    /// Ends the lock and leaves the target alive for the caller.
    ReferenceTarget* release();

private:
    AnimHandle handle = Animatable::kInvalidAnimHandle;
};

/// Remembers what has been cloned, so that what is shared among the originals is shared among the clones.
class HOST_API RemapDir {
public:
    RemapDir() = default;
    RemapDir(const RemapDir& other) : fewCount(other.fewCount), many(other.many) {
        std::copy_n(other.few.begin(), fewCount, few.begin());
    }
    RemapDir& operator=(const RemapDir& other) {
        fewCount = other.fewCount;
        std::copy_n(other.few.begin(), fewCount, few.begin());
        many = other.many;
        return *this;
    }
    virtual ~RemapDir() = default;

    /// The clone of `original`, made on first request. Null for null.
    virtual RefTargetHandle CloneRef(RefTargetHandle original);
    RefTargetHandle FindMapping(RefTargetHandle original) const;
    void AddEntry(RefTargetHandle original, RefTargetHandle clone);

private:
    struct Entry {
        AnimHandle original;
        AnimHandle clone;
    };
    /// Most clones are of one object or a few, which a short list holds without the heap; a longer one turns into a
    /// map. Only the first `fewCount` entries are ever read, so the others are left as they come: a script clones one
    /// node after another, and clearing the whole list for each of them would cost more than using it.
    static constexpr std::size_t FEW = 8;
    std::array<Entry, FEW> few;
    std::size_t fewCount = 0;
    /// Made only once the list is full, since even an empty map costs a clearing when it goes.
    std::optional<std::unordered_map<AnimHandle, AnimHandle>> many;
};
using DefaultRemapDir = RemapDir;

/// A deep copy. Scene nodes that parameters point to are not copied.
HOST_API RefTargetHandle CloneRefHierarchy(RefTargetHandle original);

/// One reference that keeps its target alive.
class HOST_API SingleRefMaker : public ReferenceMaker {
public:
    SingleRefMaker() = default;
    explicit SingleRefMaker(const RefTargetHandle initial) { SetRef(initial); }

    void SetRef(RefTargetHandle newTarget);
    RefTargetHandle GetRef() const { return singleTarget; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return singleTarget; }
    void SetReference(int, const RefTargetHandle newTarget) override { singleTarget = newTarget; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    RefTargetHandle singleTarget = nullptr;
};

namespace MaxSDK {

/// One weak reference: it hears its target's messages and turns null when the target is deleted.
class HOST_API SingleWeakRefMaker : public SingleRefMaker {
public:
    SingleWeakRefMaker() = default;
    explicit SingleWeakRefMaker(const RefTargetHandle initial) { SetRef(initial); }

    void GetClassName(MSTR& name) override { name = u"MaxSDK.SingleWeakRefMaker"; }
    BOOL IsRealDependency(ReferenceTarget*) override { return FALSE; }
};

} // namespace MaxSDK
