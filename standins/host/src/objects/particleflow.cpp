// Particle Flow without a simulation: an event's particles stand in a row from `start`, `spacing` apart, and fly at
// `speed` from there from time 0 on. Each is a cube of `size`, which all particles of an event share.

#include "standins/host/src/objects/blockobject.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/mesh.h>
#include <host/node.h>
#include <host/particleflow.h>
#include <host/particles.h>

#include <algorithm>
#include <memory>

namespace HostStandin {
namespace {

/// Centred on the origin, with a smoothing group per side.
void makeCube(Mesh& mesh, const float size) {
    const float h = size / 2.f;
    mesh.setNumVerts(8);
    for (int i = 0; i < 8; ++i) {
        mesh.setVert(i, Point3(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h));
    }
    constexpr int SIDES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    mesh.setNumFaces(12);
    for (int side = 0; side < 6; ++side) {
        const int* q = SIDES[side];
        mesh.faces[2 * side].setVerts(q[0], q[1], q[2]);
        mesh.faces[2 * side + 1].setVerts(q[0], q[2], q[3]);
        for (int half = 0; half < 2; ++half) {
            mesh.faces[2 * side + half].setSmGroup(1u << side);
            mesh.faces[2 * side + half].setEdgeVisFlags(true, true, true);
        }
    }
}

/// Finds the source nodes of the scene, and the events that they hold.
template <typename Visit>
void forEachNode(INode& parent, const Visit& visit) {
    for (int i = 0; i < parent.NumberOfChildren(); ++i) {
        visit(*parent.GetChildNode(i));
        forEachNode(*parent.GetChildNode(i), visit);
    }
}

class PFEvent;
PFEvent* eventOf(INode* node);

/// Picks the sub-materials in turn.
class MaterialCycle final : public Animatable, public IPFMaterialSelection {
public:
    explicit MaterialCycle(const int count) : count(count) {}

    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == PFMATERIALSELECTION_INTERFACE ? static_cast<IPFMaterialSelection*>(this)
                                                   : Animatable::GetInterface(id);
    }
    using Animatable::GetInterface;

    int GetMaterialIndex(const int first, int) override { return count > 0 ? first % count : 0; }

    int count;
};

class PFEvent final : public BlockObject<ParticleObject>, public IPFActionList, public IParticleGroup {
public:
    PFEvent();

    int IsRenderable() override { return TRUE; }

    BaseInterface* GetInterface(const Interface_ID id) override {
        if (id == PFACTIONLIST_INTERFACE) {
            return static_cast<IPFActionList*>(this);
        }
        return id == PARTICLEGROUP_INTERFACE ? static_cast<IParticleGroup*>(this) : ParticleObject::GetInterface(id);
    }
    using ParticleObject::GetInterface;

    int count(const TimeValue t) const { return std::max(block->GetInt(PFParam::COUNT, t), 0); }
    /// In the source's space.
    Point3 position(const int i, const TimeValue t) const {
        return block->GetPoint3(PFParam::START, t) + block->GetPoint3(PFParam::SPACING, t) * float(i) +
               speed(t) * float(t);
    }
    Point3 speed(const TimeValue t) const { return block->GetPoint3(PFParam::SPEED, t) / float(TIME_TICKSPERSEC); }
    /// Null when the particles have no shape.
    Mesh* shape(const TimeValue t) {
        const float size = block->GetFloat(PFParam::SIZE, t);
        if (!(size > 0.f)) {
            return nullptr;
        }
        if (!cube || cubeSize != size) {
            cube = std::make_unique<Mesh>();
            makeCube(*cube, size);
            cubeSize = size;
        }
        return cube.get();
    }

    // What a renderer reads of the particles that it renders as one mesh: the particle of a face is its material id.
    Point3 ParticleVelocity(const TimeValue t, int) override { return speed(t); }
    TimeValue ParticleAge(const TimeValue t, const int particle) override {
        return t + particle * block->GetInt(PFParam::AGE_STEP, t);
    }
    TimeValue ParticleLife(const TimeValue t, int) override { return block->GetInt(PFParam::LIFE_SPAN, t); }

    /// The particles where the source node puts them, as its node stands at the origin.
    Mesh* GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) override {
        auto* const mesh = new Mesh();
        needDelete = TRUE;
        Mesh* const cubeMesh = shape(t);
        INode* const source = GetParticleSystem();
        if (!cubeMesh || !source) {
            return mesh;
        }
        const Matrix3 sourceTm = source->GetObjectTM(t);
        for (int i = 0; i < count(t); ++i) {
            const int firstVertex = mesh->getNumVerts();
            const int firstFace = mesh->getNumFaces();
            mesh->setNumVerts(firstVertex + cubeMesh->getNumVerts(), true);
            mesh->setNumFaces(firstFace + cubeMesh->getNumFaces(), true);
            for (int v = 0; v < cubeMesh->getNumVerts(); ++v) {
                mesh->setVert(firstVertex + v, (cubeMesh->getVert(v) + position(i, t)) * sourceTm);
            }
            for (int f = 0; f < cubeMesh->getNumFaces(); ++f) {
                Face face = cubeMesh->faces[f];
                face.setVerts(face.v[0] + firstVertex, face.v[1] + firstVertex, face.v[2] + firstVertex);
                face.setMatID(MtlID(i));
                mesh->faces[firstFace + f] = face;
            }
        }
        return mesh;
    }

    int NumActions() override { return block->Count(PFParam::ACTIONS); }
    INode* GetAction(const int i) override { return block->GetINode(PFParam::ACTIONS, 0, i); }
    bool IsActionActive(const int i) override {
        INode* const action = GetAction(i);
        IParamBlock2* const settings =
            action && action->GetObjectRef() ? action->GetObjectRef()->GetParamBlock(0) : nullptr;
        return settings && settings->GetInt(PFParam::ACTIVE, 0) != 0;
    }

    INode* GetParticleSystem() override;
    /// That of the event's node.
    Mtl* GetMaterial() override {
        INode* own = nullptr;
        forEachNode(*GetCOREInterface()->GetRootNode(),
                    [&](INode& node) { own = !own && node.GetObjectRef() == this ? &node : own; });
        return own ? own->GetMtl() : nullptr;
    }
    DWORD GetDisplayColor() override {
        return block->GetColor(PFParam::DISPLAY_COLOR, GetCOREInterface()->GetTime()).toRGB();
    }
    Animatable* GetMaterialSelection() override {
        const int cycle = block->GetInt(PFParam::MATERIAL_CYCLE, 0);
        if (cycle <= 0) {
            return nullptr;
        }
        selection.count = cycle;
        return &selection;
    }

private:
    std::unique_ptr<Mesh> cube;
    float cubeSize = 0.f;
    MaterialCycle selection{0};
};

/// One particle of the last update.
struct Particle {
    Mesh* shape;
    INode* event;
    Matrix3 transform;
    Point3 speed;
    TimeValue age;
    TimeValue lifeSpan;
};

class PFSource final : public BlockObject<GeomObject>, public IParticleObjectExt, public IPFSystem {
public:
    PFSource();

    BaseInterface* GetInterface(const Interface_ID id) override {
        if (id == PARTICLEOBJECTEXT_INTERFACE) {
            return static_cast<IParticleObjectExt*>(this);
        }
        return id == PFSYSTEM_INTERFACE ? static_cast<IPFSystem*>(this) : GeomObject::GetInterface(id);
    }
    using GeomObject::GetInterface;

    /// Its particles show through their events.
    Mesh* GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) override {
        needDelete = TRUE;
        return new Mesh();
    }

    void UpdateParticles(INode* node, const TimeValue t) override {
        particles.clear();
        const Matrix3 sourceTm = node ? node->GetObjectTM(t) : Matrix3();
        for (int e = 0; e < NumActionLists(); ++e) {
            INode* const eventNode = GetActionList(e);
            PFEvent* const event = eventOf(eventNode);
            if (!event) {
                continue;
            }
            for (int i = 0; i < event->count(t); ++i) {
                Matrix3 place;
                place.SetTrans(event->position(i, t));
                particles.push_back({event->shape(t), eventNode, place * sourceTm,
                                     sourceTm.VectorTransform(event->speed(t)), event->ParticleAge(t, i),
                                     event->ParticleLife(t, i)});
            }
        }
    }
    int NumParticles() override { return int(particles.size()); }
    Mesh* GetParticleShapeByIndex(const int i) override { return valid(i) ? particles[i].shape : nullptr; }
    Matrix3* GetParticleTMByIndex(const int i) override { return valid(i) ? &particles[i].transform : nullptr; }
    INode* GetParticleGroup(const int i) override { return valid(i) ? particles[i].event : nullptr; }
    Point3* GetParticleSpeedByIndex(const int i) override { return valid(i) ? &particles[i].speed : nullptr; }
    TimeValue GetParticleAgeByIndex(const int i) override { return valid(i) ? particles[i].age : -1; }
    TimeValue GetParticleLifeSpanByIndex(const int i) override { return valid(i) ? particles[i].lifeSpan : -1; }

    int NumActionLists() override { return block->Count(PFParam::EVENTS); }
    INode* GetActionList(const int i) override { return block->GetINode(PFParam::EVENTS, 0, i); }

private:
    bool valid(const int i) const { return i >= 0 && i < int(particles.size()); }

    std::vector<Particle> particles;
};

// Actions of classes that renderers look for. They do nothing to the particles here.
class PFMergeAction final : public BlockObject<HelperObject> {
public:
    PFMergeAction();
};
class PFGroupAction final : public BlockObject<HelperObject> {
public:
    PFGroupAction();
};
class PFSetting final : public BlockObject<HelperObject> {
public:
    PFSetting();
};

BuiltInClass<PFSource> sourceClass(GEOMOBJECT_CLASS_ID, PF_SOURCE_CLASS_ID, u"PF_Source", true, u"Particle Systems");
const ParamRow SOURCE_PARAMS[] = {nodeParam(PFParam::EVENTS, u"events").table()};
ParamBlockDesc2 sourceBlock({.name = u"PF_Source", .classDesc = &sourceClass}, SOURCE_PARAMS);

BuiltInClass<PFEvent> eventClass(GEOMOBJECT_CLASS_ID, PF_EVENT_CLASS_ID, u"PF_Event", true, u"Particle Systems");
const ParamRow EVENT_PARAMS[] = {
    intParam(PFParam::COUNT, u"count", 10),
    point3Param(PFParam::START, u"start"),
    point3Param(PFParam::SPACING, u"spacing", Point3(10.f, 0.f, 0.f)),
    point3Param(PFParam::SPEED, u"speed"),
    floatParam(PFParam::SIZE, u"size", 5.f),
    timeParam(PFParam::AGE_STEP, u"age_step"),
    timeParam(PFParam::LIFE_SPAN, u"life_span", 100 * TIME_TICKSPERSEC / 30),
    colorParam(PFParam::DISPLAY_COLOR, u"display_color", Color(1.f, 1.f, 0.f)),
    intParam(PFParam::MATERIAL_CYCLE, u"material_cycle"),
    nodeParam(PFParam::ACTIONS, u"actions").table(),
};
ParamBlockDesc2 eventBlock({.name = u"PF_Event", .classDesc = &eventClass}, EVENT_PARAMS);

BuiltInClass<PFMergeAction> mergeClass(HELPER_CLASS_ID, PF_MERGE_ACTION_CLASS_ID, u"PF_MergeAction", true,
                                       u"Particle Systems");
const ParamRow MERGE_PARAMS[] = {boolParam(PFParam::ACTIVE, u"active", true)};
ParamBlockDesc2 mergeBlock({.name = u"PF_MergeAction", .classDesc = &mergeClass}, MERGE_PARAMS);

BuiltInClass<PFGroupAction> groupClass(HELPER_CLASS_ID, PF_GROUP_ACTION_CLASS_ID, u"PF_GroupAction", true,
                                       u"Particle Systems");
const ParamRow GROUP_PARAMS[] = {
    boolParam(PFParam::ACTIVE, u"active", true),
    nodeParam(PFParam::SETTINGS, u"settings").table(),
};
ParamBlockDesc2 groupBlock({.name = u"PF_GroupAction", .classDesc = &groupClass}, GROUP_PARAMS);

BuiltInClass<PFSetting> settingClass(HELPER_CLASS_ID, PF_SETTING_CLASS_ID, u"PF_Setting", true, u"Particle Systems");
const ParamRow SETTING_PARAMS[] = {intParam(PFParam::MODE, u"mode")};
ParamBlockDesc2 settingBlock({.name = u"PF_Setting", .classDesc = &settingClass}, SETTING_PARAMS);

PFMergeAction::PFMergeAction() : BlockObject(mergeClass) {}
PFGroupAction::PFGroupAction() : BlockObject(groupClass) {}
PFSetting::PFSetting() : BlockObject(settingClass) {}

PFSource::PFSource() : BlockObject(sourceClass) {}
PFEvent::PFEvent() : BlockObject(eventClass) {}

PFEvent* eventOf(INode* const node) {
    return node ? dynamic_cast<PFEvent*>(node->GetObjectRef()) : nullptr;
}

INode* PFEvent::GetParticleSystem() {
    INode* found = nullptr;
    forEachNode(*GetCOREInterface()->GetRootNode(), [&](INode& node) {
        auto* const source = dynamic_cast<PFSource*>(node.GetObjectRef());
        if (!found && source) {
            for (int i = 0; i < source->NumActionLists() && !found; ++i) {
                if (eventOf(source->GetActionList(i)) == this) {
                    found = &node;
                }
            }
        }
    });
    return found;
}

} // namespace
} // namespace HostStandin

Object* GetPFObject(Object* const object) {
    return object;
}
