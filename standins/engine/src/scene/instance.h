#pragma once

#include "standins/engine/src/scene/embree.h"
#include "tamrixlib/utility/optional.h"

#include <engine/geometry.h>
#include <engine/material.h>

#include <atomic>
#include <new>

namespace Tamrix::Engine {

class GeometryGroup;
class Instance;

/// Room for instances that are made together, in one heap block rather than one each. It goes with the last of them.
class InstanceBlock {
public:
    /// Holds the block until `release`, so that it outlives the making of its instances even if all of them fail.
    static InstanceBlock& make(std::int64_t capacity);

    /// In the place of that index, which is used once.
    template <typename... TArgs>
    Instance* construct(std::int64_t index, TArgs&&... args);

    /// Lets go of an instance or of the maker's hold.
    void release();

private:
    explicit InstanceBlock(const std::int64_t capacity) : capacity(capacity) {}
    void* placeOf(std::int64_t index);

    std::int64_t capacity;
    std::atomic<std::int64_t> holders = 1;
};

class Instance final : public IInstance {
public:
    /// What an Embree scene knows an instance by while it is not part of it.
    static constexpr unsigned DETACHED = RTC_INVALID_GEOMETRY_ID;

    Instance(const GeometryGroup& group, AnimatedType<AffineTm> transform, INode* node,
             AutoPtr<Abstract::InstanceData> data);
    /// Shares the description's material sets.
    Instance(const GeometryGroup& group, InstanceDescription description);

    /// Frees the instance, or its place in a block.
    static void operator delete(Instance* instance, std::destroying_delete_t);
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
    /// Gives an instance that Embree already holds this one's transform and group, so that the scene keeps its place
    /// in Embree's list. False when it cannot, because nothing of it can be hit now or its motion has other steps.
    bool updateEmbreeInstance(RTCGeometry geometry) const;

    /// Whether Embree can be given an instance of it now.
    bool canBeHit() const;
    bool isMoving() const { return transform.getSegmentCount() > 0; }
    /// The bounds that Embree gives the instance that it was last given, worked out as Embree does; none for one in
    /// motion.
    const Optional<Bbox>& getEmbreeBounds() const { return embreeBounds; }

    // Kept by the scene.
    unsigned embreeId = DETACHED;
    /// In the scene's small scene of those that have moved since its large one was built.
    unsigned movedId = DETACHED;
    bool placed = false;

private:
    friend class InstanceBlock;
    int getEmbreeSegmentCount() const;
    void setEmbreePlacement(RTCGeometry geometry) const;

    bool shines = false;
    /// Known when the sets are given, as every restart asks each instance.
    bool portal = false;
    const GeometryGroup& group;
    /// Null for an instance with a heap block of its own.
    InstanceBlock* block = nullptr;
    AnimatedType<AffineTm> transform;
    INode* const node;
    const AutoPtr<Abstract::InstanceData> data;
    /// Perhaps shared with other instances, and then copied before it is changed.
    SharedPtr<Stack<IMaterialSet>> materials;
    /// Of the geometry that Embree was last given.
    mutable int embreeSegmentCount = 0;
    mutable Optional<Bbox> embreeBounds;
};

template <typename... TArgs>
Instance* InstanceBlock::construct(const std::int64_t index, TArgs&&... args) {
    TAMRIX_CHECK(0 <= index && index < capacity);
    auto* instance = ::new (placeOf(index)) Instance(std::forward<TArgs>(args)...);
    instance->block = this;
    holders.fetch_add(1, std::memory_order_relaxed);
    return instance;
}

} // namespace Tamrix::Engine
