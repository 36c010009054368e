#include "tamrixmax/parsers/nodeparser/geometrybuckets.h"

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
    for (const SceneParser::NodeRecord* record : bucket.records) {
        addInstance(*record, group, particleData);
    }
}

void GeometryBuckets::addInstance(const SceneParser::NodeRecord& record, IGeometryGroup& group,
                                  const SharedPtr<ParticleRecords>& particleData) const {
    AutoPtr<MaxInstanceData> data = SceneParser::makeInstanceData(record, record.materials->requests);
    data->triangleParticles = particleData;
    IInstance& instance = group.addInstance(record.transform, record.node, std::move(data));
    for (const IMaterialSet& set : record.materials->sets) {
        instance.addMaterialSet(set);
    }

    parser.registerRecordDependency(record, &group);
    if (!record.generated) {
        parser.getRegistry().setInstance(Animatable::GetHandleByAnim(record.node), instance);
    }
}

} // namespace Tamrix
