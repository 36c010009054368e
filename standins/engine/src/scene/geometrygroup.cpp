#include "standins/engine/src/scene/geometrygroup.h"

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/parallelreserve.h"

#include <algorithm>
#include <deque>
#include <sys/mman.h>

namespace Tamrix::Engine {
namespace {

constexpr int INSTANCES_PER_TASK = 1024;
constexpr int INSTANCES_PER_BLOCK = 16 * INSTANCES_PER_TASK;
constexpr int TRIANGLES_PER_TASK = 16384;

template <typename T>
bool hasIndex(const Stack<T>& items, const std::int64_t index) {
    return 0 <= index && index < items.size();
}

template <typename T>
bool hasIndices(const Stack<T>& items, const std::array<int, 3>& indices) {
    return hasIndex(items, indices[0]) && hasIndex(items, indices[1]) && hasIndex(items, indices[2]);
}

Corners blendCorners(const Stack<Pos>& from, const Stack<Pos>& to, const float blend,
                     const std::array<int, 3>& indices) {
    const auto corner = [&](const int i) { return blend == 0.f ? from[i] : lerp(from[i], to[i], blend); };
    return {corner(indices[0]), corner(indices[1]), corner(indices[2])};
}

void shareVertices(const EmbreeGeometry& geometry, const int sample, const Stack<Pos>& positions) {
    rtcSetSharedGeometryBuffer(geometry.get(), RTC_BUFFER_TYPE_VERTEX, unsigned(sample), RTC_FORMAT_FLOAT3,
                               positions.data(), 0, sizeof(Pos), std::size_t(positions.size()));
}

/// Embree reads the indices where they lie, inside the records. It leaves out a triangle whose indices are not valid.
template <typename TRecord>
void shareIndices(const EmbreeGeometry& geometry, const Stack<TRecord>& records) {
    rtcSetSharedGeometryBuffer(geometry.get(), RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, &records[0].vertices, 0,
                               sizeof(TRecord), std::size_t(records.size()));
}

template <typename T>
ArrayView<T> createBuffer(const EmbreeDevice& device, const EmbreeGeometry& geometry, const RTCBufferType type,
                          const RTCFormat format, const int count) {
    void* items = rtcSetNewGeometryBuffer(geometry.get(), type, 0, format, sizeof(T), std::size_t(count));
    device.throwIfFailed();
    return {static_cast<T*>(items), count};
}

/// Filling a large array costs less than faulting it in page by page does. Embree asks the same for its own arrays.
template <typename T>
void preferHugePages(Stack<T>& items) {
    constexpr std::size_t HUGE_PAGE_SIZE = 2 << 20;
    void* start = items.data();
    std::size_t bytes = sizeof(T) * std::size_t(items.capacity());
    if (std::align(HUGE_PAGE_SIZE, HUGE_PAGE_SIZE, start, bytes)) {
        madvise(start, bytes - bytes % HUGE_PAGE_SIZE, MADV_HUGEPAGE);
    }
}

} // namespace

Corners DisplacedMesh::getCorners(const Facet& facet, const float time) const {
    const SegmentTime segment(positions.size() - 1, time);
    return blendCorners(positions[segment.first], positions[segment.second], segment.blend, facet.vertices);
}

void GroupEdits::add(const GeometryGroup& group) {
    const std::lock_guard lock(mutex);
    // The scene owns its groups.
    groups.push(const_cast<GeometryGroup*>(&group));
}

Stack<GeometryGroup*> GroupEdits::take() {
    const std::lock_guard lock(mutex);
    return std::exchange(groups, {});
}

void GroupEdits::forget(const GeometryGroup& group) {
    const std::lock_guard lock(mutex);
    groups.removeIf([&](const GeometryGroup* edited) { return edited == &group; });
}

GeometryGroup::GeometryGroup(const std::int64_t key, GroupEdits& edits) : key(key), edits(edits) {
    samples.push(makeAuto<MotionSample>());
}

GeometryGroup::MotionSample& GeometryGroup::getSample(const int sample) const {
    TAMRIX_CHECK(hasIndex(samples, sample));
    return *samples[sample];
}

void GeometryGroup::setSegmentCount(const int count) {
    TAMRIX_CHECK(0 <= count && count <= MAX_SEGMENT_COUNT);
    edit(samples).truncate(count + 1);
    while (samples.size() <= count) {
        samples.push(makeAuto<MotionSample>());
    }
}

void GeometryGroup::reservePrimitives(const int count) {
    edit(triangles).ensureCapacity(triangles.size() + std::int64_t(count));
    preferHugePages(triangles);
    reserveInParallel(triangles, triangles.capacity());
}

void GeometryGroup::addTriangles(const int count, const std::function<TriangleData(int)>& describe) {
    // Each is built once, where it stays, by the worker that describes it. One that fails leaves nothing to undo.
    static_assert(std::is_trivially_destructible_v<TriangleData>);
    const int added = std::max(count, 0);
    edit(triangles).appendBuilt(added, [&](TriangleData* const place) {
        parallelFor(0, added, TRIANGLES_PER_TASK,
                    [&](const int i) { ::new (static_cast<void*>(place + i)) TriangleData(describe(i)); });
    });
}

void GeometryGroup::addPrimitive(const DisplacedTriangleData& triangle) {
    if (triangle.displacement.map) {
        int index = displacements.indexOf(triangle.displacement);
        if (index < 0) {
            index = displacements.size();
            displacements.push(triangle.displacement);
        }
        displacementIndices.resize(triangles.size(), NOT_DISPLACED);
        displacementIndices.push(index);
    }
    edit(triangles).push(triangle);
}

const DisplacementEntry* GeometryGroup::getDisplacement(const int primitive) const {
    const int index = hasIndex(displacementIndices, primitive) ? displacementIndices[primitive] : NOT_DISPLACED;
    return index == NOT_DISPLACED ? nullptr : &displacements[index];
}

float GeometryGroup::getPrimitiveArea(const int primitive, const float time) const {
    TAMRIX_CHECK(0 <= primitive && primitive < getPrimitiveCount());
    if (isSphere(primitive)) {
        return 4.f * PI;
    }
    if (isStrand(primitive) || isFractal(primitive)) {
        // Too thin or too intricate to be aimed at as a light: one that glows is found by the rays that meet it.
        return 0.f;
    }
    const TriangleData& triangle = triangles[primitive];
    return hasVertices(triangle) ? length(getAreaNormal(getCorners(triangle, time))) / 2.f : 0.f;
}

IInstance& GeometryGroup::addInstance(AnimatedType<AffineTm> transform, INode* node,
                                      AutoPtr<Abstract::InstanceData> data) {
    noteUnplacedInstance();
    return *instances.push(makeAuto<Instance>(*this, std::move(transform), node, std::move(data)));
}

int GeometryGroup::addInstances(const int count, const std::function<InstanceDescription(int)>& describe) {
    const int first = instances.size();
    instances.resize(first + std::max(count, 0));
    // Workers that split the range between them work far apart, each mostly in a block of its own, so that they do
    // not share the count of one block.
    std::deque<ObjectBlock<Instance>::Making> blocks;
    for (int begin = 0; begin < count; begin += INSTANCES_PER_BLOCK) {
        blocks.emplace_back(std::min(INSTANCES_PER_BLOCK, count - begin));
    }
    try {
        parallelFor(0, std::max(count, 0), INSTANCES_PER_TASK, [&](const int i) {
            instances[first + i] = AutoPtr<Instance>(
                blocks[i / INSTANCES_PER_BLOCK]->construct(i % INSTANCES_PER_BLOCK, *this, describe(i)));
        });
    } catch (...) {
        instances.truncate(first);
        throw;
    }
    noteUnplacedInstance();
    return first;
}

IInstance& GeometryGroup::getInstance(const int index) const {
    TAMRIX_CHECK(hasIndex(instances, index));
    return *instances[index];
}

const Abstract::PrimitiveData& GeometryGroup::getPrimitive(const int primitive) const {
    if (isSphere(primitive)) {
        return spheres[primitive - triangles.size()];
    }
    if (isStrand(primitive)) {
        return strands[primitive - triangles.size() - spheres.size()];
    }
    if (isFractal(primitive)) {
        return fractals[primitive - getFirstFractal()];
    }
    return triangles[primitive];
}

int GeometryGroup::getUsableSegmentCount() const {
    for (int sample = 1; sample < samples.size(); ++sample) {
        if (samples[sample]->positions.size() != samples[0]->positions.size()) {
            return 0;
        }
    }
    return samples.size() - 1;
}

bool GeometryGroup::hasVertices(const TriangleData& triangle) const {
    return hasIndices(samples[0]->positions, triangle.vertices);
}

void GeometryGroup::prefetchHeader() const {
    __builtin_prefetch(&triangles);
    __builtin_prefetch(&samples);
}

void GeometryGroup::prefetchRecords(const int primitive) const {
    if (hasIndex(triangles, primitive) && !samples.isEmpty()) {
        __builtin_prefetch(&triangles[primitive]);
        __builtin_prefetch(samples[0].get());
    }
}

void GeometryGroup::prefetchCorners(const int primitive) const {
    if (!hasIndex(triangles, primitive) || samples.isEmpty()) {
        return;
    }
    const TriangleData& triangle = triangles[primitive];
    const MotionSample& sample = *samples[0];
    for (int corner = 0; corner < 3; ++corner) {
        if (hasIndex(sample.positions, triangle.vertices[corner])) {
            __builtin_prefetch(&sample.positions[triangle.vertices[corner]]);
        }
        if (hasIndex(sample.normals, triangle.normals[corner])) {
            __builtin_prefetch(&sample.normals[triangle.normals[corner]]);
        }
    }
}

Corners GeometryGroup::getCorners(const TriangleData& triangle, const float time) const {
    const SegmentTime segment(getUsableSegmentCount(), time);
    return blendCorners(samples[segment.first]->positions, samples[segment.second]->positions, segment.blend,
                        triangle.vertices);
}

std::array<Dir, 3> GeometryGroup::getCornerNormals(const TriangleData& triangle, const float time) const {
    const SegmentTime segment(getUsableSegmentCount(), time);
    const Stack<EncodedNormal>& from = samples[segment.first]->normals;
    const Stack<EncodedNormal>& to = samples[segment.second]->normals;
    if (!hasIndices(from, triangle.normals) || !hasIndices(to, triangle.normals)) {
        const Dir flat = normalize(getAreaNormal(getCorners(triangle, time)));
        return {flat, flat, flat};
    }
    const auto normal = [&](const int i) {
        return segment.blend == 0.f ? from[i].decode() : lerp(from[i].decode(), to[i].decode(), segment.blend);
    };
    return {normal(triangle.normals[0]), normal(triangle.normals[1]), normal(triangle.normals[2])};
}

Corners GeometryGroup::getCornerUvws(const TriangleData& triangle, const int channel) const {
    Corners uvws;
    for (int corner = 0; corner < 3 && 0 <= channel && channel < mapChannelCount; ++corner) {
        const int base = triangle.mapIndexBases[corner];
        const std::int64_t entry = std::int64_t(base) + channel;
        if (base >= 0 && hasIndex(mapIndices, entry) && hasIndex(mapCoords, mapIndices[entry])) {
            const MapCoord& coord = mapCoords[mapIndices[entry]];
            uvws[corner] = Pos(coord.u, coord.v, coord.w);
        }
    }
    return uvws;
}

bool GeometryGroup::needsDisplacing(const DisplacementSize& defaultSize) const {
    return !displacements.isEmpty() && (!isBuilt() || displaced.defaultSize != defaultSize);
}

void GeometryGroup::measureUndisplaced() {
    edit(bounds) = Bbox();
    for (const Pos& position : samples[0]->positions) {
        bounds.extend(position);
    }
}

void GeometryGroup::build(const EmbreeDevice& device, const EmbreeBuild& way) {
    embreeScene = device.createScene(way);
    const auto attach = [this](const Shape shape, const EmbreeGeometry& geometry) {
        if (geometry) {
            rtcCommitGeometry(geometry.get());
            rtcAttachGeometryByID(embreeScene.get(), geometry.get(), unsigned(shape));
        }
    };
    attach(Shape::TRIANGLE, createTriangles(device));
    attach(Shape::FACET, createFacets(device));
    attach(Shape::SPHERE, createSpheres(device));
    attach(Shape::STRAND, createStrands(device, false, way.hairSubdivisions));
    attach(Shape::FLAT_STRAND, createStrands(device, true, way.hairSubdivisions));
    attach(Shape::FRACTAL, createFractals(device));
    bounds = device.commit(embreeScene);

    // Rather than a walk over what may be a million instances on this one thread.
    ++buildCount;
    noteUnplacedInstance();
    built = true;
}

EmbreeGeometry GeometryGroup::createTriangles(const EmbreeDevice& device) const {
    if (triangles.isEmpty() || samples[0]->positions.isEmpty()) {
        return {};
    }
    const int segmentCount = getUsableSegmentCount();
    EmbreeGeometry geometry = device.createGeometry(RTC_GEOMETRY_TYPE_TRIANGLE, segmentCount);
    for (int sample = 0; sample <= segmentCount; ++sample) {
        shareVertices(geometry, sample, samples[sample]->positions);
    }
    if (displacements.isEmpty()) {
        shareIndices(geometry, triangles);
        return geometry;
    }
    // The displaced ones keep their places with invalid indices, so that the others keep their numbers.
    const ArrayView indices =
        createBuffer<std::array<int, 3>>(device, geometry, RTC_BUFFER_TYPE_INDEX, RTC_FORMAT_UINT3, triangles.size());
    for (int i = 0; i < triangles.size(); ++i) {
        indices[i] = getDisplacement(i) ? TriangleData().vertices : triangles[i].vertices;
    }
    return geometry;
}

EmbreeGeometry GeometryGroup::createFacets(const EmbreeDevice& device) const {
    if (displaced.facets.isEmpty()) {
        return {};
    }
    EmbreeGeometry geometry = device.createGeometry(RTC_GEOMETRY_TYPE_TRIANGLE, displaced.positions.size() - 1);
    for (int sample = 0; sample < displaced.positions.size(); ++sample) {
        shareVertices(geometry, sample, displaced.positions[sample]);
    }
    shareIndices(geometry, displaced.facets);
    return geometry;
}

EmbreeGeometry GeometryGroup::createSpheres(const EmbreeDevice& device) const {
    if (spheres.isEmpty()) {
        return {};
    }
    EmbreeGeometry geometry = device.createGeometry(RTC_GEOMETRY_TYPE_SPHERE_POINT, 0);
    const Float4 centreAndRadius(0.f, 0.f, 0.f, 1.f);
    std::ranges::fill(createBuffer<Float4>(device, geometry, RTC_BUFFER_TYPE_VERTEX, RTC_FORMAT_FLOAT4, spheres.size()),
                      centreAndRadius);
    return geometry;
}

namespace {

/// Each fractal fills the cube from -1 to 1 of its object space.
void boundFractal(const RTCBoundsFunctionArguments* const args) {
    *args->bounds_o = {-1.f, -1.f, -1.f, 0.f, 1.f, 1.f, 1.f, 0.f};
}

void intersectFractals(const RTCIntersectFunctionNArguments* const args) {
    const auto& fractals = *static_cast<const Stack<VolumeFractalData>*>(args->geometryUserPtr);
    RTCRayN* const rays = RTCRayHitN_RayN(args->rayhit, args->N);
    RTCHitN* const hits = RTCRayHitN_HitN(args->rayhit, args->N);
    for (unsigned i = 0; i < args->N; ++i) {
        if (args->valid[i] == 0) {
            continue;
        }
        const Pos origin(RTCRayN_org_x(rays, args->N, i), RTCRayN_org_y(rays, args->N, i),
                         RTCRayN_org_z(rays, args->N, i));
        const Dir direction(RTCRayN_dir_x(rays, args->N, i), RTCRayN_dir_y(rays, args->N, i),
                            RTCRayN_dir_z(rays, args->N, i));
        const float nearest = RTCRayN_tnear(rays, args->N, i);
        float& farthest = RTCRayN_tfar(rays, args->N, i);
        const Optional<VolumeFractalHit> hit = intersectVolumeFractal(
            fractals[int(args->primID)], origin + direction * nearest, direction, farthest - nearest);
        if (!hit) {
            continue;
        }
        farthest = nearest + hit->distance;
        RTCHitN_Ng_x(hits, args->N, i) = hit->normal.x;
        RTCHitN_Ng_y(hits, args->N, i) = hit->normal.y;
        RTCHitN_Ng_z(hits, args->N, i) = hit->normal.z;
        RTCHitN_u(hits, args->N, i) = 0.f;
        RTCHitN_v(hits, args->N, i) = 0.f;
        RTCHitN_primID(hits, args->N, i) = args->primID;
        RTCHitN_geomID(hits, args->N, i) = args->geomID;
        RTCHitN_instID(hits, args->N, i, 0) = args->context->instID[0];
    }
}

void occludeByFractals(const RTCOccludedFunctionNArguments* const args) {
    const auto& fractals = *static_cast<const Stack<VolumeFractalData>*>(args->geometryUserPtr);
    for (unsigned i = 0; i < args->N; ++i) {
        if (args->valid[i] == 0) {
            continue;
        }
        const Pos origin(RTCRayN_org_x(args->ray, args->N, i), RTCRayN_org_y(args->ray, args->N, i),
                         RTCRayN_org_z(args->ray, args->N, i));
        const Dir direction(RTCRayN_dir_x(args->ray, args->N, i), RTCRayN_dir_y(args->ray, args->N, i),
                            RTCRayN_dir_z(args->ray, args->N, i));
        const float nearest = RTCRayN_tnear(args->ray, args->N, i);
        float& farthest = RTCRayN_tfar(args->ray, args->N, i);
        if (intersectVolumeFractal(fractals[int(args->primID)], origin + direction * nearest, direction,
                                   farthest - nearest)) {
            farthest = -INFINITE_FLOAT;
        }
    }
}

} // namespace

EmbreeGeometry GeometryGroup::createFractals(const EmbreeDevice& device) const {
    if (fractals.isEmpty()) {
        return {};
    }
    EmbreeGeometry geometry = device.createGeometry(RTC_GEOMETRY_TYPE_USER, 0);
    rtcSetGeometryUserPrimitiveCount(geometry.get(), unsigned(fractals.size()));
    // The records do not move while the scene is built from them: adding one marks the group as not built.
    rtcSetGeometryUserData(geometry.get(), const_cast<Stack<VolumeFractalData>*>(&fractals));
    rtcSetGeometryBoundsFunction(geometry.get(), boundFractal, nullptr);
    rtcSetGeometryIntersectFunction(geometry.get(), intersectFractals);
    rtcSetGeometryOccludedFunction(geometry.get(), occludeByFractals);
    return geometry;
}

EmbreeGeometry GeometryGroup::createStrands(const EmbreeDevice& device, const bool planar,
                                            const int subdivisions) const {
    if (strands.size() == 0 || samples[0]->positions.isEmpty()) {
        return {};
    }
    Stack<const Stack<Pos>*> controlPoints;
    for (int sample = 0; sample <= getUsableSegmentCount(); ++sample) {
        controlPoints.push(&samples[sample]->positions);
    }
    return strands.create(device, planar, controlPoints, subdivisions);
}

std::pair<int, HairStrands::Segment> GeometryGroup::findStrandSegment(const bool planar,
                                                                      const unsigned primitive) const {
    const HairStrands::Segment segment = strands.getSegment(planar, primitive);
    return {triangles.size() + spheres.size() + segment.strand, segment};
}

StrandPoint GeometryGroup::getStrandPoint(const HairStrands::Segment& segment, const float along,
                                          const float time) const {
    const SegmentTime motion(getUsableSegmentCount(), time);
    return strands.evaluate(samples[motion.first]->positions, samples[motion.second]->positions, motion.blend, segment,
                            along);
}

Pos GeometryGroup::getStrandUvw(const HairStrands::Segment& segment, const float along, const int channel) const {
    return strands.getUvw(mapCoords, mapIndices, mapChannelCount, segment, along, channel);
}

} // namespace Tamrix::Engine
