#include "standins/engine/src/scene/instance.h"

#include "standins/engine/src/scene/geometrygroup.h"
#include "standins/engine/src/scene/material.h"

#include <cstdint>

namespace Tamrix::Engine {
namespace {

/// The corners transformed with fused multiply-adds, in Embree's order, so that the box is the very one that Embree
/// puts into its scene. The scene checks that it is before it relies on it.
Bbox boundsAsEmbree(const AffineTm& tm, const Bbox& local) {
    Bbox box;
    for (int i = 0; i < Bbox::CORNER_COUNT && !local.isEmpty(); ++i) {
        const Pos p = local.corner(i);
        const auto row = [&](const Float4& r) {
            return std::fma(p.x, r.x, std::fma(p.y, r.y, std::fma(p.z, r.z, r.w)));
        };
        box.extend(Pos(row(tm[0]), row(tm[1]), row(tm[2])));
    }
    return box;
}

} // namespace

Instance::Instance(const GeometryGroup& group, AnimatedType<AffineTm> transform, INode* node,
                   AutoPtr<Abstract::InstanceData> data)
    : group(group), transform(std::move(transform)), node(node), data(std::move(data)) {}

Instance::Instance(const GeometryGroup& group, InstanceDescription description)
    : group(group),
      transform(std::move(description.transform)),
      node(description.node),
      data(std::move(description.data)),
      materials(std::move(description.materialSets)) {
    if (materials) {
        shines = std::ranges::any_of(*materials, [](const IMaterialSet& set) { return getLightStrength(set) > 0.f; });
        portal = std::ranges::any_of(*materials, isPortal);
        group.noteMaterials(shines, portal);
    }
}

void Instance::setTransform(AnimatedType<AffineTm> newTransform) {
    transform = std::move(newTransform);
    placed = false;
    group.noteUnplacedInstance();
}

void Instance::addMaterialSet(IMaterialSet set) {
    if (!materials || materials.getStrongCount() > 1) {
        materials = materials ? makeShared<Stack<IMaterialSet>>(*materials) : makeShared<Stack<IMaterialSet>>();
    }
    const IMaterialSet& added = materials->push(std::move(set));
    const bool addedShines = getLightStrength(added) > 0.f;
    const bool addedPortal = isPortal(added);
    if (addedShines || addedPortal) {
        group.noteLightingEdit();
    }
    shines = shines || addedShines;
    portal = portal || addedPortal;
    group.noteMaterials(shines, portal);
}

void Instance::removeMaterialSets() {
    // Materials that neither shine nor let the environment in can change without the lights being looked for again.
    if (shines || portal) {
        group.noteLightingEdit();
    }
    materials.reset();
    shines = false;
    portal = false;
}

const IMaterialSet& Instance::getMaterialSet(const int slot) const {
    TAMRIX_CHECK(0 <= slot && slot < getMaterialSetCount());
    return (*materials)[slot];
}

const IGeometryGroup& Instance::getGroup() const {
    return group;
}

const IMaterialSet& Instance::getMaterials(const Abstract::PrimitiveData& primitive) const {
    static const IMaterialSet NONE;
    const int count = getMaterialSetCount();
    return count == 0 ? NONE : (*materials)[std::max(primitive.materialSlot, 0) % count];
}

bool Instance::hasVolume() const {
    for (int sample = 0; sample <= transform.getSegmentCount(); ++sample) {
        const AffineTm& tm = transform[sample];
        if (!std::isnormal(tm.determinant()) || !isFinite(tm.getTranslation())) {
            return false;
        }
    }
    return true;
}

bool Instance::isPlaced() const {
    return placed && placedBuild == group.getBuildCount();
}

void Instance::setPlaced(const bool value) {
    placed = value;
    placedBuild = group.getBuildCount();
}

bool Instance::canBeHit() const {
    return !group.getBounds().isEmpty() && hasVolume();
}

int Instance::getEmbreeSegmentCount() const {
    return std::min(transform.getSegmentCount(), MAX_SEGMENT_COUNT);
}

EmbreeGeometry Instance::createEmbreeInstance(const EmbreeDevice& device) const {
    EmbreeGeometry geometry = createEmbreePlacement(device);
    if (geometry) {
        showGroup(geometry.get());
    }
    return geometry;
}

EmbreeGeometry Instance::createEmbreePlacement(const EmbreeDevice& device) const {
    if (!canBeHit()) {
        return {};
    }
    EmbreeGeometry geometry = device.createGeometry(RTC_GEOMETRY_TYPE_INSTANCE, getEmbreeSegmentCount());
    embreeSegmentCount = std::uint8_t(getEmbreeSegmentCount());
    setEmbreeTransform(geometry.get());
    return geometry;
}

void Instance::showGroup(const RTCGeometry geometry) const {
    rtcSetGeometryInstancedScene(geometry, group.getEmbreeScene());
    rtcCommitGeometry(geometry);
}

bool Instance::updateEmbreeInstance(const RTCGeometry geometry) const {
    if (!canBeHit() || getEmbreeSegmentCount() != embreeSegmentCount) {
        return false;
    }
    setEmbreeTransform(geometry);
    showGroup(geometry);
    return true;
}

void Instance::setEmbreeTransform(const RTCGeometry geometry) const {
    for (int sample = 0; sample <= embreeSegmentCount; ++sample) {
        const AffineTm tm = transform.at(float(sample) / float(std::max(int(embreeSegmentCount), 1)));
        rtcSetGeometryTransform(geometry, unsigned(sample), RTC_FORMAT_FLOAT3X4_ROW_MAJOR, &tm);
    }
}

Optional<Bbox> Instance::getEmbreeBounds() const {
    // Embree was given the one sample of a transform without motion, as `setEmbreeTransform` reads it.
    if (!hasEmbreeBounds()) {
        return {};
    }
    return boundsAsEmbree(transform.at(0.f), group.getBounds());
}

} // namespace Tamrix::Engine
