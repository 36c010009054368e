// Particle Flow's particles as instances of their shapes, each placed by its particle and blurred along its speed.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/meshgroups.h"
#include "tamrixmax/parsers/shutter.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/geometry.h>
#include <engine/scene.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/particleflow.h>
#include <host/particles.h>

#include <map>

namespace Tamrix {
namespace {

/// Of the settings of a grouping action, the one that makes its event's particles a single mesh.
constexpr int MERGING_SETTING = 9;

template <typename TInterface>
TInterface* findInterface(Animatable* object, const Interface_ID id) {
    return object ? static_cast<TInterface*>(object->GetInterface(id)) : nullptr;
}

template <typename TInterface>
TInterface* findPFInterface(INode* node, const Interface_ID id) {
    return node && node->GetObjectRef() ? findInterface<TInterface>(GetPFObject(node->GetObjectRef()), id) : nullptr;
}

bool hasMergingSetting(::Object& action) {
    IParamBlock2* const block = action.GetParamBlockByID(0);
    if (!block) {
        return false;
    }
    for (int k = 0; k < block->Count(PFParam::SETTINGS); ++k) {
        INode* const entry = block->GetINode(PFParam::SETTINGS, 0, k);
        ::Object* const setting = entry ? entry->GetObjectRef() : nullptr;
        IParamBlock2* const settings = setting ? setting->GetParamBlock(0) : nullptr;
        if (setting && setting->ClassID() == PF_SETTING_CLASS_ID && settings &&
            settings->GetInt(PFParam::MODE, 0) == MERGING_SETTING) {
            return true;
        }
    }
    return false;
}

/// Whether the event's actions leave its particles apart.
bool keepsParticlesApart(INode* event) {
    auto* const actions = findPFInterface<IPFActionList>(event, PFACTIONLIST_INTERFACE);
    for (int j = 0; actions && j < actions->NumActions(); ++j) {
        if (!actions->IsActionActive(j)) {
            continue;
        }
        INode* const actionNode = actions->GetAction(j);
        ::Object* const action = actionNode ? actionNode->GetObjectRef() : nullptr;
        if (!action) {
            continue;
        }
        const Class_ID id = action->ClassID();
        if (id == PF_MERGE_ACTION_CLASS_ID || (id == PF_GROUP_ACTION_CLASS_ID && hasMergingSetting(*action))) {
            return false;
        }
    }
    return true;
}

Rgb fromDisplayColour(const DWORD colour) {
    return {float(colour & 0xff) / 255.f, float(colour >> 8 & 0xff) / 255.f, float(colour >> 16 & 0xff) / 255.f, 1.f};
}

/// What the particles of one event share.
struct EventEntry {
    NodeRecord record;
    MaterialBundle materials;
    IParticleGroup* group;
    IPFMaterialSelection* selection;
    int issued = 0;
};

} // namespace

bool canInstanceParticleFlow(INode* const source) {
    auto* const system = findPFInterface<IPFSystem>(source, PFSYSTEM_INTERFACE);
    for (int e = 0; system && e < system->NumActionLists(); ++e) {
        if (!keepsParticlesApart(system->GetActionList(e))) {
            return false;
        }
    }
    return true;
}

AnimatedType<AffineTm> sampleParticleMotion(const ParseContext& context, const Matrix3& tm, const Point3& speed) {
    const RenderParams& params = context.getRenderParams();
    AnimatedType<AffineTm> transform = toAffineTm(tm);
    const int segments = params.motionBlur.transformSegments;
    if (!params.motionBlur.useGeometry || segments < 1) {
        return transform;
    }
    transform.setSegmentCount(segments);
    for (int j = 0; j <= segments; ++j) {
        const float along = float(j) / float(segments);
        const auto time = TimeValue(float(params.shutterOpen) * (1.f - along) + float(params.shutterClose) * along);
        Matrix3 moved = tm;
        moved.SetTrans(tm.GetTrans() + speed * float(time - params.time));
        transform[j] = toAffineTm(moved);
    }
    return transform;
}

void processParticleFlow(ParseContext& context, const NodeRecord& record, ::Object& object) {
    IParticleObjectExt* const particles = GetParticleObjectExtInterface(&object);
    if (!particles) {
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    int count = 0;
    {
        const SimpleLock::Guard guard(context.getMaxLock());
        particles->UpdateParticles(record.node, t);
        count = particles->NumParticles();
    }
    NodeRecord templ = record;
    templ.sourceNode = record.node;
    templ.generated = true;

    std::map<INode*, EventEntry> events;
    MeshGroups shapes(context, t);
    for (int i = 0; i < count; ++i) {
        Mesh* const shape = particles->GetParticleShapeByIndex(i);
        INode* const event = particles->GetParticleGroup(i);
        const Matrix3* const tm = particles->GetParticleTMByIndex(i);
        if (!shape || !tm) {
            continue;
        }
        auto found = events.find(event);
        if (found == events.end()) {
            auto* const group = findPFInterface<IParticleGroup>(event, PARTICLEGROUP_INTERFACE);
            if (!group) {
                continue;
            }
            templ.material = group->GetMaterial();
            templ.colour = fromDisplayColour(group->GetDisplayColor());
            templ.node = event;
            EventEntry entry{
                templ,
                {},
                group,
                findInterface<IPFMaterialSelection>(group->GetMaterialSelection(), PFMATERIALSELECTION_INTERFACE)};
            context.resolveNodeMaterials(templ, entry.materials);
            found = events.emplace(event, std::move(entry)).first;
        } else {
            templ.material = found->second.group->GetMaterial();
            templ.colour = fromDisplayColour(found->second.group->GetDisplayColor());
        }
        EventEntry& entry = found->second;

        IGeometryGroup* const group = shapes.groupOf(shape, entry.materials.displacements);
        if (!group) {
            continue;
        }

        const Point3* const speed = particles->GetParticleSpeedByIndex(i);
        NodeRecord particle = templ;
        particle.node = event;
        particle.instanceIndex = i;
        AutoPtr<MaxInstanceData> data = ParseContext::makeInstanceData(particle);
        data->particle = {i, particles->GetParticleAgeByIndex(i), particles->GetParticleLifeSpanByIndex(i)};
        IInstance& instance = group->addInstance(sampleParticleMotion(context, *tm, speed ? *speed : Point3()),
                                                 record.node, std::move(data));
        const Stack<IMaterialSet>& sets = entry.materials.sets;
        if (entry.selection && !sets.isEmpty()) {
            const int n = entry.issued++;
            const int chosen = entry.selection->GetMaterialIndex(n, n + 1) % int(sets.size());
            instance.addMaterialSet(sets[chosen < 0 ? chosen + int(sets.size()) : chosen]);
        } else {
            for (const IMaterialSet& set : sets) {
                instance.addMaterialSet(set);
            }
        }
    }

    shapes.registerWith(record.node);
    context.markGeneratedNode(record.node);
}

} // namespace Tamrix
