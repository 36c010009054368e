#pragma once

// What a node shows: the base classes of scene objects.

#include <host/math.h>
#include <host/references.h>

#include <optional>

class CreateMouseCallBack;
class INode;
class Mesh;
class ModContext;
class Object;
class View;
class ViewExp;
struct SnapInfo;

namespace MaxSDK::Graphics {
class IRenderItemContainer;
class UpdateDisplayContext;
class UpdateNodeContext;
class UpdateViewContext;
} // namespace MaxSDK::Graphics

inline constexpr ULONG TRIOBJ_CLASS_ID = 0x9;
inline constexpr ULONG BOXOBJ_CLASS_ID = 0x10;
inline constexpr ULONG SPHERE_CLASS_ID = 0x11;
inline constexpr ULONG TARGET_CLASS_ID = 0x1020;
inline constexpr ULONG DUMMY_CLASS_ID = 0x876234;
inline constexpr Class_ID PLANE_CLASS_ID(0x081f1dfc, 0x77566f65);
inline constexpr Class_ID XREFOBJ_CLASS_ID(0x92aab38c, 0);

/// Any object whose points can be moved.
inline constexpr Class_ID defObjectClassID(0x1, 0);
inline constexpr Class_ID triObjectClassID(TRIOBJ_CLASS_ID, 0);

/// The parts of an object that a modifier reads or writes: the PART_ bits.
using ChannelMask = ULONG;
inline constexpr ChannelMask TOPO_CHANNEL = PART_TOPO;
inline constexpr ChannelMask GEOM_CHANNEL = PART_GEOM;
inline constexpr ChannelMask TEXMAP_CHANNEL = PART_TEXMAP;
inline constexpr ChannelMask MTL_CHANNEL = PART_MTL;
inline constexpr ChannelMask SELECT_CHANNEL = PART_SELECT;
inline constexpr ChannelMask SUBSEL_TYPE_CHANNEL = PART_SUBSEL_TYPE;
inline constexpr ChannelMask VERTCOLOR_CHANNEL = PART_VERTCOLOR;
inline constexpr ChannelMask ALL_CHANNELS = 0x800027FF;

/// A flag of `Display`: only the view's damage rectangle needs drawing.
inline constexpr int USE_DAMAGE_RECT = 0x1;

/// Stands in for a validity argument that the caller does not want.
HOST_API Interval& IgnoredValidity();

/// The result of evaluating an object. Whatever was evaluated owns `obj`.
class HOST_API ObjectState {
public:
    Object* obj = nullptr;

    ObjectState() = default;
    ObjectState(Object* object) : obj(object) {}

    /// A transform that applies before the node's; null for none. The host looks for one only on cameras.
    const Matrix3* GetTM() const { return tm ? &*tm : nullptr; }
    void SetTM(const Matrix3* value, Interval valid);
    Interval tmValid() const { return tmValidity; }

    Interval Validity(TimeValue t) const;

private:
    std::optional<Matrix3> tm;
    Interval tmValidity = FOREVER;
};

/// What objects and modifiers share: their part in the viewports. By default they have none.
class HOST_API BaseObject : public ReferenceTarget {
public:
    /// The name in the modifier stack.
    virtual const MCHAR* GetObjectName() { return u"Object"; }
    virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }

    virtual int Display(TimeValue, INode*, ViewExp*, int /*flags*/) { return 0; }
    virtual int HitTest(TimeValue, INode*, int /*type*/, int /*crossing*/, int /*flags*/, IPoint2*, ViewExp*) {
        return 0;
    }
    virtual void Snap(TimeValue, INode*, SnapInfo*, IPoint2*, ViewExp*) {}

    virtual void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
    /// By default the local box under the node's object transform.
    virtual void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box);

    /// Retained display, see <host/renderitems.h>. By default an object has no items and asks for `Display`.
    virtual unsigned long GetObjectDisplayRequirement() const;
    virtual bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext&) { return true; }
    virtual bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext&, MaxSDK::Graphics::UpdateNodeContext&,
                                    MaxSDK::Graphics::IRenderItemContainer&) {
        return false;
    }
    virtual bool UpdatePerViewItems(const MaxSDK::Graphics::UpdateDisplayContext&, MaxSDK::Graphics::UpdateNodeContext&,
                                    MaxSDK::Graphics::UpdateViewContext&, MaxSDK::Graphics::IRenderItemContainer&) {
        return false;
    }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

protected:
    /// When all parameter blocks keep the values that they have at `t`.
    Interval ParamBlockValidity(TimeValue t);
};

class HOST_API Object : public BaseObject {
public:
    /// By default the object itself.
    virtual ObjectState Eval(TimeValue) { return this; }
    /// By default that of the parameter blocks.
    virtual Interval ObjectValidity(const TimeValue t) { return ParamBlockValidity(t); }

    /// The stem of a new node's name; by default the object's name.
    virtual void InitNodeName(MSTR& name) { name = GetObjectName(); }
    virtual int IsRenderable() { return FALSE; }
    virtual BOOL UsesWireColor() { return TRUE; }
    virtual int IsDeformable() { return FALSE; }
    virtual BOOL PolygonCount(TimeValue, int& /*faces*/, int& /*vertices*/) { return FALSE; }
    virtual void GetDeformBBox(TimeValue, Box3& box, Matrix3* /*tm*/ = nullptr, BOOL /*useSelection*/ = FALSE) {
        box.Init();
    }

    /// Whether the object has mapping coordinates in channel 1. By default it has none.
    virtual BOOL HasUVW() { return FALSE; }
    /// Any other channel has none by default; channel 1 answers as `HasUVW()`.
    virtual BOOL HasUVW(const int mapChannel) { return mapChannel == 1 ? HasUVW() : FALSE; }
    /// Asks the object to make mapping coordinates in channel 1, or to stop. By default the object cannot.
    virtual void SetGenUVW(BOOL /*generate*/) {}
    /// Passes channel 1 on to `SetGenUVW(BOOL)`; other channels are ignored by default.
    virtual void SetGenUVW(const int mapChannel, const BOOL generate) {
        if (mapChannel == 1) {
            SetGenUVW(generate);
        }
    }

    /// By default only to its own class, and to `defObjectClassID` when it is deformable.
    virtual int CanConvertToType(Class_ID type);
    /// This object, a new one that the caller must delete, or null.
    virtual Object* ConvertToType(TimeValue t, Class_ID type);

    /// A new object for a modifier to change. With null, the modifier is given this one.
    virtual Object* MakeShallowCopy(ChannelMask) { return nullptr; }
    /// Takes over the channels of an object of the same class. By default an object has none.
    virtual void ShallowCopy(Object* /*from*/, ChannelMask) {}
    /// Drops what was kept from earlier evaluations.
    virtual void FreeCaches() {}

    /// The object below all modifiers.
    virtual Object* FindBaseObject() { return this; }
};

class HOST_API GeomObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    int IsRenderable() override { return TRUE; }

    /// With `needDelete` the caller owns the mesh; otherwise it lasts until the object is next evaluated. By default
    /// the mesh of the object's conversion to triangles, or null.
    virtual Mesh* GetRenderMesh(TimeValue t, INode* node, View& view, BOOL& needDelete);
};

class HOST_API HelperObject : public Object {
public:
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    BOOL UsesWireColor() override { return FALSE; }
};

/// Geometry made of particles. In its render mesh, a face's material ID is the index of its particle.
class HOST_API ParticleObject : public GeomObject {
public:
    /// In units per tick.
    virtual Point3 ParticleVelocity(TimeValue t, int particle) = 0;
    virtual TimeValue ParticleAge(TimeValue t, int particle) = 0;
    virtual TimeValue ParticleLife(TimeValue t, int particle) = 0;
};

/// An object of class `XREFOBJ_CLASS_ID` that evaluates to `source`, as if that came from another file.
HOST_API Object* CreateXRefObject(Object* source);
