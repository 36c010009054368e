#pragma once

// What a converter sees of the parse that calls it: the render, the engine's scene, the host lock, and the registry of
// what each node has produced. The converters themselves are free functions (converters.h and the vendors' folder),
// which the tables of dispatch.cpp choose from.

#include "tamrixlib/containers/pageallocator.h"

#include "tamrixmax/parsers/nodeparser/materialbundle.h"
#include "tamrixmax/parsers/nodeparser/noderegistry.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include <engine/animated.h>

class Bitmap;
class Object;

namespace Tamrix {

class ICore;
class IScene;
class Scheduler;
class SimpleLock;
struct RenderParams;

/// The particle of each triangle of a mesh.
using ParticleRecords = Stack<MaxInstanceData::ParticleFlowData>;

/// One thing to translate: a node, or a copy of one that an instancer has generated.
struct NodeRecord {
    INode* node = nullptr;
    /// Names the geometry group that is made for it.
    int index = -1;
    /// From object space to the world.
    AnimatedType<AffineTm> transform = {};

    // Of generated copies only. They have their colour and material in place of the node's.
    Rgb colour = {};
    ::Mtl* material = nullptr;
    /// The node on whose behalf the copy exists.
    INode* sourceNode = nullptr;
    int instanceIndex = -1;
    /// 0 for none.
    int copyId = 0;
    bool generated = false;

    /// Resolved before the workers start, so that they need not wait for one another to get at them. Owned by the
    /// parse, which keeps every bundle for as long as its records; many records share one.
    const MaterialBundle* materials = nullptr;
};

/// Those of a whole scene take many megabytes for the length of one parse, which they give back when it ends.
using NodeRecords = Stack<NodeRecord, int, PageAllocator>;

/// Unless it says otherwise, any thread may call these while it does not hold the host lock.
class ParseContext {
public:
    using NodeRecord = Tamrix::NodeRecord;
    using NodeRecords = Tamrix::NodeRecords;

    virtual const RenderParams& getRenderParams() const = 0;
    virtual ICore& getCore() const = 0;
    virtual IScene& getScene() const = 0;
    /// The engine's workers, for loops within a conversion.
    virtual Scheduler& getScheduler() const = 0;
    virtual NodeRegistry& getRegistry() = 0;
    /// Where the render goes; null when it goes to no bitmap.
    virtual Bitmap* getOutputBitmap() const = 0;

    /// To be held around every call that makes the host compute or create something. It is not recursive.
    virtual SimpleLock& getMaxLock() = 0;

    /// The identifier of a record that a converter makes. For the main thread.
    virtual int nextRecordIndex() = 0;

    /// The object at the top of the node's stack. It is the host's, and lasts until the node is next evaluated.
    virtual ::Object* evaluateNode(INode& node) = 0;

    virtual AnimatedType<AffineTm> sampleNodeTransform(INode* node) const = 0;

    /// Appends an entry for each material slot, and so at least one.
    virtual void resolveNodeMaterials(const NodeRecord& record, MaterialBundle& bundle) = 0;
    virtual void convertNodeMaterials(const NodeRecord& record, Stack<IMaterialSet>& sets) = 0;

    /// What a slot of a multi-material renders with, however deeply nested. Null for one that is empty or off.
    static ::Mtl* getSubMaterial(::Mtl* material, int slot, TimeValue t);

    static AutoPtr<MaxInstanceData> makeInstanceData(const NodeRecord& record,
                                                     SharedPtr<const Stack<MaterialRequest>> requests = {});
    /// The same in that place of a block.
    static AutoPtr<MaxInstanceData> makeInstanceData(const NodeRecord& record,
                                                     SharedPtr<const Stack<MaterialRequest>> requests,
                                                     const ObjectBlock<MaxInstanceData>::Making& block,
                                                     std::int64_t place);

    virtual void registerNodeDependency(INode* node, const void* object) = 0;
    /// For a generated copy, the object also goes when its source node does.
    virtual void registerRecordDependency(const NodeRecord& record, const void* object) = 0;
    virtual void markGeneratedNode(INode* node) = 0;
    virtual void noteZeroScale(INode* node) = 0;
    /// Has the environment set up again, since a sky takes its look from the sun. For the main thread.
    virtual void noteSunChange() = 0;

    /// Whether the node's hair is flat strips rather than round strands.
    virtual bool isPlanarHair(INode* node) const = 0;

    /// Whether a node is rendered. With a parent, that one's switches decide in its place.
    virtual bool shouldParseNode(INode* node, INode* parent = nullptr) const = 0;

    /// Keeps the host alive during long work. For the main thread. Throws when the scene has been closed meanwhile.
    virtual void pollWhileParsing() = 0;

protected:
    ParseContext() = default;
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;
    ~ParseContext() = default;
};

} // namespace Tamrix
