#pragma once

#include "tamrixlib/containers/pageallocator.h"
#include "tamrixlib/thread/thread.h"
#include "tamrixlib/utility/timer.h"

#include <string>
#include <tuple>

#include "tamrixmax/parsers/nodeparser/materialbundle.h"
#include "tamrixmax/parsers/nodeparser/noderegistry.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include <engine/animated.h>
#include <engine/excludednodes.h>

class Bitmap;
class Control;
class Matrix3;
class Point3;
class Object;
class ParticleObject;

namespace Tamrix {

class ICore;
class IGeometryGroup;
namespace Abstract {
class Medium;
} // namespace Abstract
class ReferenceManager;
class Scheduler;
class Task;
struct GeometrySample;
struct RenderParams;

/// The particle of each triangle of a mesh.
using ParticleRecords = Stack<MaxInstanceData::ParticleFlowData>;

/// Finds the entry points of the MultiScatter plug-in's file, the first time only. Answers whether they are all there.
bool loadMultiScatterBridge();

/// Fills the scene of an engine instance from the host's, and keeps it up to date through an interactive render.
///
/// A parse turns nodes into records (nodewalk.cpp), spreads those over the engine's workers (parallelparse.cpp), and
/// hands each to the converter of its kind of object (dispatch.cpp). It is started on the main thread.
class SceneParser : public Noncopyable {
public:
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

        /// Resolved before the workers start, so that they need not wait for one another to get at them.
        SharedPtr<MaterialBundle> materials = {};
    };
    /// Those of a whole scene take many megabytes for the length of one parse, which they give back when it ends.
    using NodeRecords = Stack<NodeRecord, int, PageAllocator>;

    /// All must outlive it. A material preview has no reference manager, and the bitmap may be null.
    SceneParser(ICore* core, const RenderParams* renderParams, ReferenceManager* referenceManager,
                Bitmap* outputBitmap);
    ~SceneParser();

    /// Translates every node that passes the selection into an empty scene.
    void parseScene(const ExcludedNodes& selection);

    /// For a material preview in the engine's own preview scene: converts only the materials of the sample, and hands
    /// them to the engine with the size of the sample and the preview's settings.
    static void parseSingleObject(RenderParams& renderParams, ICore* core);
    /// The size that the engine's preview scene is to have for the sample under the root; 100 without one.
    static float previewSceneSize(INode* root);

    /// Brings the scene up to date. The nodes to parse come with their places in the order of the scene; a full parse
    /// hands over every node, and lets go of them once they are records.
    void parseNodes(std::map<INode*, int> nodesToParse, const std::set<INode*>& movedNodes,
                    const std::set<INode*>& materialChangedNodes, const HandleSet& deletedHandles,
                    const ExcludedNodes& selection);

    // The converters, which the tables of dispatch.cpp choose from.

    /// The one record of a node that is no instancer.
    void addNodeRecord(INode* node, NodeRecords& records);
    /// A record for each instance that a scatter of the scene-objects plug-in has generated for the frame.
    void processScatter(INode* node, NodeRecords& records);
    /// A record for each copy of a forest that has a model node.
    void processForestPack(INode* node, NodeRecords& records);
    /// A record for each copy of the instancer's model node, placed in the space of its reference node.
    void processNodeInstancer(INode* node, NodeRecords& records);
    /// The copies of every MultiScatter object of the scene at once, when its plug-in is loaded. Once per parse.
    void processMultiscatter(NodeRecords& records);
    /// Puts the copies of an instancer whose copies carry their own meshes straight into the scene: a geometry group
    /// for each distinct mesh, with an instance for each copy.
    void processMeshInstancer(const NodeRecord& record);

    /// Whether a Particle Flow source's particles can be rendered as instances of their shapes: none of its events
    /// merges them into one mesh.
    static bool canInstanceParticleFlow(INode* source);
    /// An instance for each particle that has a shape, of a geometry group for each distinct shape.
    void processParticleFlow(const NodeRecord& record, ::Object& object);

    /// Fills the group with the object's render mesh. False when that has no triangles to show.
    bool processGeometry(INode* node, ::Object& object, ArrayView<const DisplacementEntry> displacements,
                         IGeometryGroup& group, ParticleRecords* particleData);

    /// Fill the group with the strands of another maker's hair object. False when none has points or segments.
    bool processStrandHair(::Object& object, INode* node, IGeometryGroup& group);
    bool processBezierHair(::Object& object, INode* node, IGeometryGroup& group);

    /// Our own light, and any of the host's. Both are for the main thread.
    void parseLight(const NodeRecord& record);
    void parseMaxLight(const NodeRecord& record);
    /// Throws Utils::InvalidParam when the light's block is not the one that it knows.
    void parseVrayLight(const NodeRecord& record);

    /// Fills the group with the emitting surface of a light. False when that has no triangles.
    bool addLightGeometry(INode* node, ::Object& light, IGeometryGroup& group);

    /// Makes the node the scene's sun, unless it is switched off or there is one already. For the main thread.
    void parseSun(const NodeRecord& record);

    /// Shows a fluid simulator's grid as a medium, when the installed simulator is recent enough. The object is the
    /// node's base object.
    void processPhoenixFd(const NodeRecord& record, ::Object& object);
    void warnPhoenixFoam(const NodeRecord& record);
    /// In an interactive render's re-parse, before the grid is read: brings the simulator to the render's time.
    void preparePhoenixInteractive(const NodeRecord& record, ::Object& object);

    /// Shows a FumeFX simulation's cache of the frame as a medium. The object is the node's evaluated one.
    void processFumeFx(const NodeRecord& record, ::Object& object);
    /// Whether the installed FumeFX is recent enough. Known once for the process, from the first FumeFX node found.
    bool isFumeFxSupported();

    /// Adds the strands that the host's Hair and Fur grows on the node as a render instance of their own. For the
    /// main thread.
    void processHairAndFur(const NodeRecord& record);

    /// The message with the node's name, and an action that selects it.
    static void reportParserNodeError(const NodeRecord& record, const String& message, int code);
    static void reportParserNodeWarning(const NodeRecord& record, const String& message, int code);

    /// Whether a fluid simulation's grid is to be shown as a volume rather than as a mesh.
    bool isGridRenderedAsVolume(::Object& grid) const;

    /// Shows an OpenVDB volume grid as a medium; a file that cannot be read is reported. For the main thread.
    void processVolumeGrid(const NodeRecord& record);
    /// Gives the output bitmap its store of VR warps, emptied for this parse.
    void prepareVrWarpStorage();
    /// Adds the helper's warp to the output's store when the render is a VR one and its camera sees the warp.
    void processVrWarp(const NodeRecord& record);
    /// The fractal object as the engine's volume-fractal primitive, with the node's materials.
    void processFractal(const NodeRecord& record);

    // For the converters. Unless it says otherwise, any thread may call these while it does not hold the host lock.

    const RenderParams& getRenderParams() const { return *renderParams; }
    IScene& getScene() const;
    /// The engine's workers, for loops within a conversion.
    Scheduler& getScheduler() const;
    NodeRegistry& getRegistry() { return registry; }

    /// To be held around every call that makes the host compute or create something. It is not recursive.
    SimpleLock& getMaxLock() { return maxLock; }

    /// The object at the top of the node's stack. It is the host's, and lasts until the node is next evaluated.
    ::Object* evaluateNode(INode& node);

    AnimatedType<AffineTm> sampleNodeTransform(INode* node) const;

    /// Appends an entry for each material slot, and so at least one.
    void resolveNodeMaterials(const NodeRecord& record, MaterialBundle& bundle);
    void convertNodeMaterials(const NodeRecord& record, Stack<IMaterialSet>& sets);

    /// What a slot of a multi-material renders with, however deeply nested. Null for one that is empty or off.
    static ::Mtl* getSubMaterial(::Mtl* material, int slot, TimeValue t);

    /// The second half of `processGeometry`, for those who have the meshes at hand. The node may be null.
    bool fillGeometryGroup(INode* node, ArrayView<const GeometrySample> samples,
                           ArrayView<const DisplacementEntry> displacements, ParticleObject* particles,
                           IGeometryGroup& group, ParticleRecords* particleData);

    /// Shows the medium inside a transparent box around its bounds, which are in the space of the node's object.
    void addMediumInstance(IGeometryGroup& group, const NodeRecord& record, const String& name,
                           SharedPtr<Abstract::Medium> medium, TimeValue t, const Pos& minimum, const Pos& maximum);
    /// Its triangles choose the material set of that slot.
    static void addMediumBox(IGeometryGroup& group, const Pos& minimum, const Pos& maximum, int materialSlot);

    static AutoPtr<MaxInstanceData> makeInstanceData(const NodeRecord& record,
                                                     SharedPtr<const Stack<MaterialRequest>> requests = {});
    /// The same in that place of a block.
    static AutoPtr<MaxInstanceData> makeInstanceData(const NodeRecord& record,
                                                     SharedPtr<const Stack<MaterialRequest>> requests,
                                                     const ObjectBlock<MaxInstanceData>::Making& block,
                                                     std::int64_t place);

    void registerNodeDependency(INode* node, const void* object);
    /// For a generated copy, the object also goes when its source node does.
    void registerRecordDependency(const NodeRecord& record, const void* object);
    void markGeneratedNode(INode* node);
    void noteZeroScale(INode* node);

    /// Whether the node's hair is flat strips rather than round strands.
    bool isPlanarHair(INode* node) const;

    /// Whether a node is rendered. With a parent, that one's switches decide in its place.
    bool shouldParseNode(INode* node, INode* parent = nullptr) const;

    /// Keeps the host alive during long work. For the main thread. Throws when the scene has been closed meanwhile.
    void pollWhileParsing();

    // For the handlers of the host's notifications, which run inside `pollWhileParsing` when a parse is under way.

    /// Returns once no worker is reading the host's scene.
    void waitForWorkers();
    /// The same, and the parse will touch no node again.
    void onSceneClosing();

private:
    /// Nodes that share an object are in one group, so that no two threads work on that object.
    /// The groups and the serial list point into the records, which stay where they are.
    struct Workload {
        NodeRecords records;
        Stack<Stack<const NodeRecord*>> groups;
        Stack<const NodeRecord*> serial;
    };

    void removeChangedNodes(const std::map<INode*, int>& nodesToParse, const std::set<INode*>& movedNodes,
                            const std::set<INode*>& materialChangedNodes, const HandleSet& deletedHandles,
                            HandleSet& pending);
    bool moveInPlace(INode* node);
    bool replaceMaterialsInPlace(INode* node, IInstance& instance);
    void watchDisplacementMaps(const MaterialBundle& bundle);
    void removeNodeData(AnimHandle node, HandleSet& affected);
    void removeWithDependents(HandleSet& pending);
    Stack<INode*> gatherNodes(const HandleSet& pending, const std::map<INode*, int>& places,
                              const HandleSet& deletedHandles) const;
    void reportZeroScaleNodes();
    void releaseMemoryAside();
    void beginParse(const ExcludedNodes& selection);
    /// Translates the records of the nodes to parse, which are no longer in the scene, and the globals.
    void translateRecords(NodeRecords records);

    NodeRecords makeRecords(const Stack<INode*>& nodes);
    void appendRecords(INode* node, NodeRecords& records);
    Workload distributeRecords(NodeRecords records);
    void parseInParallel(const Stack<Stack<const NodeRecord*>>& groups);
    void parseNodeGroup(ArrayView<const NodeRecord* const> records);

    /// A particle's transform over the shutter interval, moving at its speed in units per tick.
    AnimatedType<AffineTm> sampleParticleMotion(const Matrix3& tm, const Point3& speed) const;

    void addAtmospherics();
    void parseGlobals();
    /// When the active sun has gone or been switched off, one that was ignored takes its place.
    void replaceLostSun();
    /// That of the sky in the background, if there is one. The sun must shine through the same air.
    float getSkyTurbidity() const;
    /// Has the environment set up again, since a sky takes its look from the sun.
    void noteSunChange();

    ICore* core;
    const RenderParams* renderParams;
    ReferenceManager* referenceManager;
    Bitmap* outputBitmap;

    NodeRegistry registry;
    Timer progressTimer;
    ExcludedNodes renderSelection;
    int nodeCounter = 0;

    /// The task of the latest parallel parse, and the main thread's hold on `maxLock` while it handles messages.
    WeakPtr<Task> workers;
    SimpleLock::Guard* pollGuard = nullptr;
    bool sceneClosed = false;
    /// Hands what a whole parse has freed back to the system while the engine builds its scene.
    Thread memoryRelease;

    /// It also guards the members below, which last for one parse.
    SimpleLock maxLock;
    std::set<INode*> zeroScaleNodes;
    DisplacementCache displacementCache;
    MaterialCache materialCache;
    /// The first node to ask for each kind of wire material: name, wire colour, and whether it fills an empty slot.
    using WireMaterialKey = std::tuple<std::u16string, DWORD, bool>;
    std::map<WireMaterialKey, INode*> wireMaterialNodes;
};

} // namespace Tamrix
