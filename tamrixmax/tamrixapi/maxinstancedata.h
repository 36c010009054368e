#pragma once

#include "tamrixlib/containers/objectblock.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixmaxshared/contract/instancedata.h"

#include <host/types.h>

class INode;

namespace Tamrix {

struct MaterialRequest;

/// What shading needs to know about one instance. Its creator may set the public members before it hands the object
/// to the engine; from then on it is only read.
class MaxInstanceData final : public IMaxInstanceData {
    friend class ObjectBlock<MaxInstanceData>;

    /// Null for data with a heap block of its own. First, where it fills the room that the colour's alignment leaves.
    ObjectBlock<MaxInstanceData>* block = nullptr;

public:
    /// The index of an instance that no instancer or particle system has made.
    static constexpr int NOT_A_COPY = -1;

    struct ParticleFlowData {
        /// Negative for what is no particle.
        int index = -1;
        TimeValue age = 0;
        TimeValue lifeSpan = 0;
    };

    const Rgb color;
    INode* const node;
    /// The instancer that made the copy, or else the node itself.
    INode* const sourceNode;
    const int objectId;
    const int instanceIndex;
    /// One for each material slot; null for none. Instances that ask for the same materials share them.
    SharedPtr<const Stack<MaterialRequest>> materialRequests;
    /// One for each triangle of a mesh of particles; null for any other geometry.
    SharedPtr<Stack<ParticleFlowData>> triangleParticles;
    /// For an instance that is one particle as a whole.
    ParticleFlowData particle;
    std::uint64_t hash;

    MaxInstanceData(INode* node, int objectId, const Rgb& color, int instanceIndex, INode* sourceNode,
                    SharedPtr<const Stack<MaterialRequest>> materialRequests);
    /// A copy would take the block for its own.
    MaxInstanceData(const MaxInstanceData&) = delete;
    ~MaxInstanceData() override;

    /// Frees the data, or its place in a block.
    static void operator delete(MaxInstanceData* data, std::destroying_delete_t) {
        ObjectBlock<MaxInstanceData>::destroy(data);
    }
    /// For a constructor that throws.
    static void operator delete(void* block) noexcept { tamrixFree(block); }

    std::uint64_t getInstanceHash() const override { return hash; }
    int getObjectId() const override { return objectId; }
    const Rgb& getColor() const override { return color; }
    const Rgb* findUserProperty(const String& key) const override;

    /// The particle that a triangle belongs to.
    const ParticleFlowData& getParticle(int primitiveIndex) const;

private:
    struct UserProperty {
        String key;
        Rgb value;
    };

    void readUserProperties();
    void setUserProperty(String key, const Rgb& value);

    /// Sorted by key.
    Stack<UserProperty> userProperties;
};

} // namespace Tamrix
