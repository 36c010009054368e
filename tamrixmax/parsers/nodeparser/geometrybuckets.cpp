#include "tamrixmax/parsers/nodeparser/geometrybuckets.h"

#include "tamrixlib/thread/parallelfor.h"

#include <engine/geometry.h>
#include <engine/scene.h>
#include <host/node.h>

#include <deque>
#include <unordered_map>

namespace Tamrix {
namespace {

/// Instances whose data lie in one block and share one copy of their materials.
constexpr std::int64_t INSTANCES_PER_RUN = 16384;
/// Of filling the registry's lists.
constexpr int INSTANCES_PER_TASK = 1024;

/// A node that many others follow is read from memory, not from a cache, when its instance is made. The workers make
/// the instances of neighbouring indices in turn, and so ask for the node of an instance some indices before.
constexpr int NODES_AHEAD = 8;
constexpr std::uintptr_t CACHE_LINE = 64;

/// Only asks for the node's lines; nothing is read.
void fetchNode(const INode* const node) {
    const auto start = reinterpret_cast<std::uintptr_t>(node);
    for (std::uintptr_t line = start & ~(CACHE_LINE - 1); node && line < start + sizeof(INode); line += CACHE_LINE) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

bool isRenderableGeometry(::Object& object) {
    return (object.SuperClassID() == GEOMOBJECT_CLASS_ID || object.CanConvertToType(triObjectClassID)) &&
           object.IsRenderable();
}

} // namespace

bool hasZeroScale(const AnimatedType<AffineTm>& transform) {
    if (!transform.samples.isEmpty()) {
        return false;
    }
    const AffineTm& tm = transform.value;
    const Float4 sum = tm[0] + tm[1] + tm[2];
    const bool finite = std::isfinite(sum.x) && std::isfinite(sum.y) && std::isfinite(sum.z) && std::isfinite(sum.w);
    return !finite || !(std::abs(tm.determinant()) > 0.f);
}

bool GeometryBuckets::Key::operator<(const Key& other) const {
    if (object != other.object) {
        return object < other.object;
    }
    return requests.data() != other.requests.data() && compareDisplacement(requests, other.requests) < 0;
}

void GeometryBuckets::add(const SceneParser::NodeRecord& record, ::Object& object, const int groupIndex) {
    if (&object != latestObject) {
        latestObject = &object;
        latestIsRenderable = isRenderableGeometry(object);
        latestHandle = Animatable::GetHandleByAnim(&object);
        latestBucket = nullptr;
    }
    if (!latestIsRenderable) {
        return;
    }
    if (hasZeroScale(record.transform)) {
        parser.noteZeroScale(record.node);
        return;
    }
    const Stack<MaterialRequest>& requests = record.materials->requests;
    if (!latestBucket || requests.data() != latestRequests) {
        // Equal requests would find the same bucket.
        latestBucket = &buckets.try_emplace(Key{latestHandle, requests}, Bucket{groupIndex}).first->second;
        latestRequests = requests.data();
    }
    latestBucket->records.push(&record);
}

void GeometryBuckets::build(const Converter convert) const {
    for (const auto& [key, bucket] : buckets) {
        build(bucket, convert);
    }
}

void GeometryBuckets::build(const Bucket& bucket, const Converter convert) const {
    const SceneParser::NodeRecord& first = *bucket.records.front();
    // The object is asked for again: sampling the motion of an earlier bucket may have left it at another time.
    ::Object& object = *parser.evaluateNode(*first.node);
    const auto particleData = dynamic_cast<ParticleObject*>(&object) ? makeShared<ParticleRecords>() : nullptr;

    IGeometryGroup& group = parser.getScene().getGeometryGroup(bucket.groupIndex);
    if (!convert(parser, {first, object, group, particleData.get()})) {
        parser.getScene().remove(&group);
        return;
    }
    addInstances(bucket.records, group, particleData);
}

void GeometryBuckets::addInstances(ArrayView<const SceneParser::NodeRecord* const> records, IGeometryGroup& group,
                                   const SharedPtr<ParticleRecords>& particleData) const {
    // Workers make neighbouring instances at once, and a count that all of them change would pass between their caches
    // with every instance. So each run of instances gets a block of its own for its data, and a copy of its records'
    // materials, which its instances share.
    const std::int64_t count = records.size();
    std::deque<ObjectBlock<MaxInstanceData>::Making> dataBlocks;
    for (std::int64_t first = 0; first < count; first += INSTANCES_PER_RUN) {
        dataBlocks.emplace_back(std::min(INSTANCES_PER_RUN, count - first));
    }
    const RunMaterials materials(records);
    // Read while the workers have the nodes at hand.
    Stack<AnimHandle> nodeHandles;
    nodeHandles.resize(count);
    const auto describe = [&](const int i) -> InstanceDescription {
        if (i + NODES_AHEAD < count) {
            fetchNode(records[i + NODES_AHEAD]->node);
        }
        const SceneParser::NodeRecord& record = *records[i];
        nodeHandles[i] = Animatable::GetHandleByAnim(record.node);
        const SharedPtr<MaterialBundle>& shared = materials.of(i);
        AutoPtr<MaxInstanceData> data =
            SceneParser::makeInstanceData(record, SharedPtr<const Stack<MaterialRequest>>(shared, &shared->requests),
                                          dataBlocks[i / INSTANCES_PER_RUN], i % INSTANCES_PER_RUN);
        data->triangleParticles = particleData;
        return {record.transform, record.node, std::move(data), SharedPtr<Stack<IMaterialSet>>(shared, &shared->sets)};
    };
    const int firstInstance = group.addInstances(int(count), describe);
    registerInstances(records, std::move(nodeHandles), group, firstInstance, materials.hasCopies());
}

GeometryBuckets::RunMaterials::RunMaterials(ArrayView<const SceneParser::NodeRecord* const> records) {
    bundleOf.reserve(records.size());
    std::unordered_map<const MaterialBundle*, int> copiesInRun;
    for (std::int64_t i = 0; i < records.size(); ++i) {
        generated = generated || records[i]->generated;
        const MaterialBundle* const materials = records[i]->materials;
        if (i % INSTANCES_PER_RUN == 0) {
            copiesInRun.clear();
        } else if (materials == records[i - 1]->materials) {
            bundleOf.push(bundleOf.back());
            continue;
        }
        const auto [copy, isNew] = copiesInRun.try_emplace(materials, bundles.size());
        if (isNew) {
            bundles.push(makeShared<MaterialBundle>(*materials));
        }
        bundleOf.push(copy->second);
    }
}

void GeometryBuckets::registerInstances(ArrayView<const SceneParser::NodeRecord* const> records,
                                        Stack<AnimHandle> nodeHandles, IGeometryGroup& group, const int firstInstance,
                                        const bool hasCopies) const {
    Stack<AnimHandle> users;
    Stack<AnimHandle> copies;
    Stack<std::pair<AnimHandle, IInstance*>> ownInstances;
    if (!hasCopies) {
        // Every instance is its node's own, and the lists are filled in place, side by side.
        ownInstances.resize(records.size());
        parallelFor<int>(0, records.size(), INSTANCES_PER_TASK, TaskPriority::NORMAL, parser.getScheduler(), {},
                         [&](const int i) {
                             ownInstances[i] = {nodeHandles[i], &group.getInstance(firstInstance + i)};
                         });
        users = std::move(nodeHandles);
    } else {
        users.reserve(records.size());
        for (std::int64_t i = 0; i < records.size(); ++i) {
            const SceneParser::NodeRecord& record = *records[i];
            users.push(nodeHandles[i]);
            if (record.generated) {
                users.push(Animatable::GetHandleByAnim(record.sourceNode));
                copies.push(nodeHandles[i]);
            } else {
                ownInstances.emplace(nodeHandles[i], &group.getInstance(firstInstance + int(i)));
            }
        }
    }
    // Each under a lock of its own.
    NodeRegistry& registry = parser.getRegistry();
    const std::function<void()> registrations[] = {
        [&] { registry.addDependencies(users, &group); },
        [&] {
            registry.markGenerated(copies);
            registry.setInstances(ownInstances);
        },
    };
    parallelFor<int>(0, std::size(registrations), 0, TaskPriority::NORMAL, parser.getScheduler(), {},
                     [&](const int i) { registrations[i](); });
}

} // namespace Tamrix
