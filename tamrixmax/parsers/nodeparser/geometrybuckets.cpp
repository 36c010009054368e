#include "tamrixmax/parsers/nodeparser/geometrybuckets.h"

#include "tamrixlib/thread/parallelfor.h"

#include <engine/geometry.h>
#include <engine/scene.h>
#include <host/node.h>

namespace Tamrix {
namespace {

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
    if (!isRenderableGeometry(object)) {
        return;
    }
    if (hasZeroScale(record.transform)) {
        parser.noteZeroScale(record.node);
        return;
    }
    const Key key{Animatable::GetHandleByAnim(&object), record.materials->requests};
    buckets.try_emplace(key, Bucket{groupIndex}).first->second.records.push(&record);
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
    // A mesh that many nodes share would otherwise keep one worker busy while the others wait.
    const ObjectBlock<MaxInstanceData>::Making dataBlock(records.size());
    const auto describe = [&](const int i) -> InstanceDescription {
        const SceneParser::NodeRecord& record = *records[i];
        const SharedPtr<MaterialBundle>& materials = record.materials;
        AutoPtr<MaxInstanceData> data = SceneParser::makeInstanceData(
            record, SharedPtr<const Stack<MaterialRequest>>(materials, &materials->requests), dataBlock, i);
        data->triangleParticles = particleData;
        return {record.transform, record.node, std::move(data),
                SharedPtr<Stack<IMaterialSet>>(materials, &materials->sets)};
    };
    const int firstInstance = group.addInstances(int(records.size()), describe);

    Stack<AnimHandle> users;
    Stack<AnimHandle> copies;
    Stack<std::pair<AnimHandle, IInstance*>> ownInstances;
    users.reserve(records.size());
    for (std::int64_t i = 0; i < records.size(); ++i) {
        const SceneParser::NodeRecord& record = *records[i];
        const AnimHandle node = Animatable::GetHandleByAnim(record.node);
        users.push(node);
        if (record.generated) {
            users.push(Animatable::GetHandleByAnim(record.sourceNode));
            copies.push(node);
        } else {
            ownInstances.emplace(node, &group.getInstance(firstInstance + int(i)));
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
