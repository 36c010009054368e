#pragma once

// Parameter blocks: the values of an object's parameters, keyed, undoable, saved and reported to its dependents.

#include <host/paramdesc.h>
#include <host/references.h>

#include <concepts>

class Control;
class INode;
class Mtl;
class Texmap;

inline constexpr Interface_ID IPARAMBLOCK2POSTLOADINFO_ID(0x6c7b290a, 0x7c56423c);

/// What a block that came from a file answers for IPARAMBLOCK2POSTLOADINFO_ID. Other blocks answer null.
class HOST_API IParamBlock2PostLoadInfo : public BaseInterface {
public:
    Interface_ID GetID() override { return IPARAMBLOCK2POSTLOADINFO_ID; }

    /// The version that the block was saved with.
    virtual DWORD GetVersion() const = 0;
    virtual bool WasParamLoaded(ParamID id) const = 0;
};

/// Reads and writes answer FALSE, and getters a zero value, for an unknown id, an index outside a table or a value
/// of the wrong kind; ints and floats convert. Any number of threads may read a block that nobody writes.
class HOST_API IParamBlock2 final : public ReferenceTarget {
public:
    IParamBlock2();
    ~IParamBlock2() override;

    ParamBlockDesc2* GetDesc() const;
    /// The maker that the block was made for or, once that has let go of it, the next one to reference it.
    ReferenceMaker* GetOwner() const;
    BlockID ID() const { return GetDesc()->Header().id; }
    DWORD GetVersion() const { return GetDesc()->Version(); }
    int NumParams() const { return GetDesc()->Count(); }
    int IDtoIndex(const ParamID id) const { return GetDesc()->IDtoIndex(id); }
    ParamID IndextoID(const int index) const { return GetDesc()->IndextoID(index); }
    const ParamDef& GetParamDef(const ParamID id) const { return GetDesc()->GetParamDef(id); }
    ParamType2 GetParameterType(const ParamID id) const { return GetParamDef(id).type; }

    /// Stores, calls the accessor, then sends REFMSG_CHANGE with PART_ALL, also for an unchanged value. FALSE also
    /// when the validator refuses the value or a reference would close a loop.
    BOOL SetValue(ParamID id, TimeValue t, int value, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, float value, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Point3& value, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const Color& value, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const AColor& value, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const MCHAR* value, int tabIndex = 0);
    BOOL SetValue(ParamID id, TimeValue t, const MaxSDK::AssetManagement::AssetUser& value, int tabIndex = 0);
    /// The block keeps a copy.
    BOOL SetValue(ParamID id, TimeValue t, const PBBitmap* value, int tabIndex = 0);
    /// Also for nodes, materials and maps, whose super class must fit the parameter.
    BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* value, int tabIndex = 0);
    BOOL SetValue(const ParamID id, const TimeValue t, std::nullptr_t, const int tabIndex = 0) {
        return SetValue(id, t, PB2Value(), tabIndex);
    }
    /// For callers that go by the parameter's type.
    BOOL SetValue(ParamID id, TimeValue t, PB2Value value, int tabIndex = 0);

    /// These narrow `valid`, and leave `value` alone when they fail.
    BOOL GetValue(ParamID id, TimeValue t, int& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, float& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, Point3& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, Color& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, AColor& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, const MCHAR*& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, PBBitmap*& value, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, PB2Value& value, Interval& valid, int tabIndex = 0) const;
    template <std::derived_from<ReferenceTarget> T>
    BOOL GetValue(const ParamID id, TimeValue, T*& value, Interval&, const int tabIndex = 0) const {
        const PB2Value* held = stored(id, tabIndex, ParamStorage::REFERENCE);
        if (held) {
            value = dynamic_cast<T*>(held->r);
        }
        return held != nullptr;
    }

    int GetInt(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    float GetFloat(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    Point3 GetPoint3(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    Color GetColor(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    AColor GetAColor(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    /// Of a text or a file name. Never null; it lasts until the parameter changes.
    const MCHAR* GetStr(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    MaxSDK::AssetManagement::AssetUser GetAssetUser(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    PBBitmap* GetBitmap(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    ReferenceTarget* GetReferenceTarget(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    INode* GetINode(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    Mtl* GetMtl(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    Texmap* GetTexmap(ParamID id, TimeValue t = 0, int tabIndex = 0) const;

    /// The stored constant itself: writing a number there tells nobody. Throws when there is no such value.
    PB2Value& GetPB2Value(ParamID id, int tabIndex = 0);

    /// The number of a table's entries; 1 for any other parameter.
    int Count(ParamID id) const;
    /// New entries hold the default. An entry whose target has been deleted stays, holding null.
    void SetCount(ParamID id, int count);
    void ZeroCount(const ParamID id) { SetCount(id, 0); }
    /// Answers how many entries are left.
    int Delete(ParamID id, int start, int count);
    /// These answer the index of the first new entry, or -1. A refused value leaves the default in its entry.
    template <class T>
    int Insert(const ParamID id, const int at, const int count, const T* values) {
        const bool appends = at == Count(id);
        if (!insertEntries(id, at, count)) {
            return -1;
        }
        for (int i = 0; i < count; ++i) {
            SetValue(id, 0, values[i], at + i);
        }
        announceTableChange(id, appends ? PBAccessor::tab_append : PBAccessor::tab_insert, at, count);
        return at;
    }
    template <class T>
    int Append(const ParamID id, const int count, const T* values) {
        return Insert(id, Count(id), count, values);
    }

    /// Null while the value is constant.
    Control* GetControllerByID(ParamID id, int tabIndex = 0) const;
    /// Null makes the value constant again. FALSE for a controller of the wrong kind.
    BOOL SetControllerByID(ParamID id, int tabIndex, Control* controller);
    BOOL KeyFrameAtTimeByID(ParamID id, TimeValue t, int tabIndex = 0) const;
    /// The parameter's number as a sub-anim, or -1.
    int GetAnimNum(ParamID id, int tabIndex = 0) const;
    /// Narrows `valid` by every keyed value.
    void GetValidity(TimeValue t, Interval& valid) const;

    /// The parameter that the latest message to the dependents was about; -1 when it was about all.
    ParamID LastNotifyParamID() const;
    ParamID LastNotifyParamID(int& tabIndex) const;

    /// Gives each accessor the present values of its parameters.
    void CallSets();
    /// Back to the defaults, without keys, tables at their first size.
    void ResetAll(BOOL updateUI = TRUE, BOOL callSetHandlers = TRUE);

    /// The open rollout that shows this block, or null.
    IParamMap2* GetMap(MapID rollout = 0);

    Class_ID ClassID() override { return {PARAMETER_BLOCK2_CLASS_ID, 0}; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }
    using ReferenceTarget::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;
    int NumSubs() override;
    Animatable* SubAnim(int i) override;
    MSTR SubAnimName(int i) override;
    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle target, PartID&, RefMessage, BOOL) override;
    void ReferenceChangedByHost(int i) override;
    void RefAdded(RefMakerHandle maker) override;
    void RefDeleted(RefMakerHandle maker) override;
    /// Maps, materials and controllers are cloned; nodes only if `remap` already knows their clones.
    RefTargetHandle Clone(RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

    /// The values and the bookkeeping, which only the host sees.
    class Storage;
    Storage& storage() const { return *values; }

private:
    const PB2Value* stored(ParamID id, int tabIndex, ParamStorage kind) const;
    bool insertEntries(ParamID id, int at, int count);
    void announceTableChange(ParamID id, PBAccessor::tab_changes change, int at, int count);

    const std::unique_ptr<Storage> values;
};

/// A block with its defaults, which `owner` has yet to reference.
HOST_API IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* desc, ReferenceMaker* owner);

/// A parameter of some block.
struct ParamLocation {
    IParamBlock2* block = nullptr;
    const ParamDef* def = nullptr;

    explicit operator bool() const { return block != nullptr; }
};

/// The parameter with that script name in any block of `object`.
HOST_API ParamLocation FindParamByName(Animatable& object, const MCHAR* name);
