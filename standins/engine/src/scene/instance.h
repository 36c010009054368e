#pragma once

#include "standins/engine/src/scene/embree.h"
#include "tamrixlib/containers/objectblock.h"
#include "tamrixlib/utility/optional.h"

#include <engine/geometry.h>
#include <engine/material.h>

namespace Tamrix::Engine {

class GeometryGroup;

class Instance final : public IInstance {
public:
    /// What an Embree scene knows an instance by while it is not part of it.
    static constexpr unsigned DETACHED = RTC_INVALID_GEOMETRY_ID;

    Instance(const GeometryGroup& group, AnimatedType<AffineTm> transform, INode* node,
             AutoPtr<Abstract::InstanceData> data);
    /// Shares the description's material sets.
    Instance(const GeometryGroup& group, InstanceDescription description);

    /// Frees the instance, or its place in a block.
    static void operator delete(Instance* instance, std::destroying_delete_t) {
        ObjectBlock<Instance>::destroy(instance);
    }
    /// For a constructor that throws.
    static void operator delete(void* block) noexcept { tamrixFree(block); }

    const AnimatedType<AffineTm>& getTransform() const override { return transform; }
    void setTransform(AnimatedType<AffineTm> newTransform) override;

    void addMaterialSet(IMaterialSet set) override;
    void removeMaterialSets() override;
    int getMaterialSetCount() const override { return materials ? materials->size() : 0; }
    const IMaterialSet& getMaterialSet(int slot) const override;

    INode* getNode() const override { return node; }
    Abstract::InstanceData* getInstanceData() const override { return data.get(); }
    const IGeometryGroup& getGroup() const override;

    const GeometryGroup& getGeometry() const { return group; }

    /// An empty set when the instance has none.
    const IMaterialSet& getMaterials(const Abstract::PrimitiveData& primitive) const;

    bool hasLightMaterial() const { return shines; }

    /// Whether one of its material sets lets the environment in, so that its primitives are looked at as portals.
    bool hasPortalMaterial() const { return portal; }

    /// Whether the transform can be inverted all through the shutter interval.
    bool hasVolume() const;

    /// Places the group as it was last built. Empty when nothing of it can be hit.
    EmbreeGeometry createEmbreeInstance(const EmbreeDevice& device) const;
    /// The first part of `createEmbreeInstance`: an instance that has its transform but shows nothing yet, so that many
    /// can be made at once without all of them counting references to the group's scene.
    EmbreeGeometry createEmbreePlacement(const EmbreeDevice& device) const;
    /// The rest: gives an instance from `createEmbreePlacement` the group, ready to be attached.
    void showGroup(RTCGeometry geometry) const;
    /// Gives an instance that Embree already holds this one's transform and group, so that the scene keeps its place
    /// in Embree's list. False when it cannot, because nothing of it can be hit now or its motion has other steps.
    bool updateEmbreeInstance(RTCGeometry geometry) const;

    /// Whether Embree can be given an instance of it now.
    bool canBeHit() const;
    bool isMoving() const { return transform.getSegmentCount() > 0; }
    /// The bounds that Embree gives the instance that it was last given, worked out as Embree does; none for one in
    /// motion. Worked out anew from its transform and its group, so only while it is placed as it was last given.
    Optional<Bbox> getEmbreeBounds() const;
    bool hasEmbreeBounds() const { return embreeSegmentCount == 0; }

    /// Whether Embree was given it as it is now, and its group as it was last built.
    bool isPlaced() const;
    void setPlaced(bool value);

    // Kept by the scene.
    unsigned embreeId = DETACHED;
    /// In the scene's small scene of those that have moved since its large one was built.
    unsigned movedId = DETACHED;

private:
    friend class ObjectBlock<Instance>;
    int getEmbreeSegmentCount() const;
    void setEmbreeTransform(RTCGeometry geometry) const;

    const GeometryGroup& group;
    /// Null for an instance with a heap block of its own.
    ObjectBlock<Instance>* block = nullptr;
    AnimatedType<AffineTm> transform;
    INode* const node;
    const AutoPtr<Abstract::InstanceData> data;
    /// Perhaps shared with other instances, and then copied before it is changed.
    SharedPtr<Stack<IMaterialSet>> materials;
    /// Of the geometry that Embree was last given, which has no more than `MAX_SEGMENT_COUNT`.
    mutable std::uint8_t embreeSegmentCount = 0;
    bool shines = false;
    /// Known when the sets are given, as every restart asks each instance.
    bool portal = false;
    bool placed = false;
    /// The group's count of builds when it was placed: building the group again unplaces its instances all at once.
    std::uint32_t placedBuild = 0;
};

} // namespace Tamrix::Engine
