#pragma once

// Modifiers, and the derived objects that stack them on an object.

#include <host/object.h>

inline constexpr RefMessage REFMSG_BEGIN_EDIT = 242;
inline constexpr RefMessage REFMSG_END_EDIT = 243;

inline constexpr Class_ID derivObjClassID(0x2, 0);

class IDerivedObject;

/// One use of a modifier.
class ModContext {
public:
    IDerivedObject* stack = nullptr;
};

class HOST_API Modifier : public BaseObject {
public:
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }

    virtual ChannelMask ChannelsUsed() = 0;
    virtual ChannelMask ChannelsChanged() = 0;
    /// The class to which the object is converted first. With `defObjectClassID`, one that cannot be is passed as it
    /// is.
    virtual Class_ID InputType() = 0;
    /// The node is null, as one result serves all nodes.
    virtual void ModifyObject(TimeValue t, ModContext& context, ObjectState* state, INode* node) = 0;
    /// By default that of the parameter blocks.
    virtual Interval LocalValidity(const TimeValue t) { return ParamBlockValidity(t); }
    /// Something below the modifier has changed.
    virtual void NotifyInputChanged(const Interval&, PartID, RefMessage, ModContext*) {}

    /// The viewports call these while the modifier is enabled. By default they are the forms without a context.
    using BaseObject::Display;
    using BaseObject::GetWorldBoundBox;
    virtual int Display(TimeValue t, INode* node, ViewExp* view, int flags, ModContext* context);
    virtual void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box, ModContext* context);

    /// These set A_MOD_DISABLED and A_MOD_DISABLED_INRENDER. Either takes the modifier out of the evaluation.
    void EnableMod();
    void DisableMod();
    void EnableModInRender();
    void DisableModInRender();
    int IsEnabled() const { return !TestAFlag(A_MOD_DISABLED); }
    int IsEnabledInRender() const { return !TestAFlag(A_MOD_DISABLED_INRENDER); }

    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;
};

/// An object with modifiers on it. The topmost has index 0.
class HOST_API IDerivedObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }
    Class_ID ClassID() override { return derivObjClassID; }

    virtual Object* GetObjRef() = 0;
    virtual RefResult ReferenceObject(Object* object) = 0;

    virtual int NumModifiers() = 0;
    /// Null for an index that no modifier has.
    virtual Modifier* GetModifier(int index) = 0;
    /// On top of the others.
    virtual void AddModifier(Modifier* modifier) = 0;
    virtual void DeleteModifier(int index = 0) = 0;
};

HOST_API IDerivedObject* CreateDerivedObject(Object* object = nullptr);
