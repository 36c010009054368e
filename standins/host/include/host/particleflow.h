#pragma once

// Particle Flow: a source whose particles are born in events. Each event holds its particles, their shape, their
// material and the actions that act on them. Of each interface only what renderers call is declared, in the order of
// the host's slots.
//
//     e = PF_Event count:3 speed:[48,0,0] size:5 material:m      -- a node, as every object that a script makes
//     PF_Source events:#(e)

#include <host/animatable.h>
#include <host/math.h>

class INode;
class Mtl;
class Object;

inline constexpr Class_ID PF_SOURCE_CLASS_ID(0x50320c9a, 0);
inline constexpr Class_ID PF_EVENT_CLASS_ID(0x74f93b02, 0x1eb34300);
/// An action that merges its particles into one mesh.
inline constexpr Class_ID PF_MERGE_ACTION_CLASS_ID(0x53346709, 0x1eb34200);
/// An action that holds settings, each a node whose object is of `PF_SETTING_CLASS_ID`.
inline constexpr Class_ID PF_GROUP_ACTION_CLASS_ID(0x73626c01, 0x1eb34200);
inline constexpr Class_ID PF_SETTING_CLASS_ID(0x43ca0704, 0x21083d00);

inline constexpr Interface_ID PFSYSTEM_INTERFACE(0x7216b6f, 0x634253c5);
inline constexpr Interface_ID PFACTIONLIST_INTERFACE(0x74f93d04, 0x1eb34500);
inline constexpr Interface_ID PARTICLEGROUP_INTERFACE(0x2c712d9f, 0x7bc54cb0);
inline constexpr Interface_ID PFMATERIALSELECTION_INTERFACE(0x74f93b12, 0x1eb34500);

/// The parameters of the classes above, in their blocks of id 0.
namespace PFParam {
enum Source : ParamID { EVENTS = 0 };
enum Event : ParamID {
    COUNT = 0,
    /// Of the first particle, in the source's space; each further one stands `spacing` beyond the last.
    START = 1,
    SPACING = 2,
    /// Units per second.
    SPEED = 3,
    /// Of the cube that each particle is; 0: the particles have no shape.
    SIZE = 4,
    /// Each particle is this much older than the next, at time 0.
    AGE_STEP = 5,
    LIFE_SPAN = 6,
    DISPLAY_COLOR = 8,
    /// More than 0: the event chooses the material of each particle from this many sub-materials in turn.
    MATERIAL_CYCLE = 9,
    ACTIONS = 10,
};
enum Action : ParamID { ACTIVE = 0, SETTINGS = 9 };
enum Setting : ParamID { MODE = 0 };
} // namespace PFParam

/// The object of a Particle Flow node that answers the interfaces above; for the host's own, the object itself.
HOST_API Object* GetPFObject(Object* object);

/// Of a source: its events.
class IPFSystem : public BaseInterface {
public:
    Interface_ID GetID() override { return PFSYSTEM_INTERFACE; }
    /// Slot 26.
    virtual int NumActionLists() = 0;
    /// Slot 27.
    virtual INode* GetActionList(int i) = 0;
};

/// Of an event: its actions.
class IPFActionList : public BaseInterface {
public:
    Interface_ID GetID() override { return PFACTIONLIST_INTERFACE; }
    /// Slot 26.
    virtual int NumActions() = 0;
    /// Slot 27.
    virtual INode* GetAction(int i) = 0;
    /// Slot 34.
    virtual bool IsActionActive(int i) = 0;
};

/// Of an event: how its particles look.
class IParticleGroup : public BaseInterface {
public:
    Interface_ID GetID() override { return PARTICLEGROUP_INTERFACE; }
    /// Slot 26: the source node that the event belongs to.
    virtual INode* GetParticleSystem() = 0;
    /// Slot 34: the material of the event's node.
    virtual Mtl* GetMaterial() = 0;
    /// Slot 35: red in the low byte.
    virtual DWORD GetDisplayColor() = 0;
    /// Slot 36: answers PFMATERIALSELECTION_INTERFACE, or null when the event has one material for all.
    virtual Animatable* GetMaterialSelection() = 0;
};

/// Chooses sub-materials for the particles of an event.
class IPFMaterialSelection : public BaseInterface {
public:
    Interface_ID GetID() override { return PFMATERIALSELECTION_INTERFACE; }
    /// Slot 27: the sub-material of the particles from `first` up to `end`.
    virtual int GetMaterialIndex(int first, int end) = 0;
};
