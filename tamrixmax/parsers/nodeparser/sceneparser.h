#pragma once

#include "tamrixlib/thread/locks.h"
#include "tamrixlib/thread/thread.h"
#include "tamrixlib/utility/timer.h"

#include <string>
#include <tuple>
#include <unordered_map>

#include "tamrixmax/parsers/nodeparser/parsecontext.h"

#include <engine/excludednodes.h>

namespace Tamrix {

class ReferenceManager;
class Task;

/// Fills the scene of an engine instance from the host's, and keeps it up to date through an interactive render.
///
/// A parse turns nodes into records (nodewalk.cpp), spreads those over the engine's workers (parallelparse.cpp), and
/// hands each to the converter of its kind of object (dispatch.cpp). It is started on the main thread. The converters
/// see it only as their context.
class SceneParser final : public ParseContext {
public:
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

    // The context of the converters.

    const RenderParams& getRenderParams() const override { return *renderParams; }
    ICore& getCore() const override { return *core; }
    IScene& getScene() const override;
    Scheduler& getScheduler() const override;
    NodeRegistry& getRegistry() override { return registry; }
    Bitmap* getOutputBitmap() const override { return outputBitmap; }
    SimpleLock& getMaxLock() override { return maxLock; }
    int nextRecordIndex() override { return nodeCounter++; }
    ::Object* evaluateNode(INode& node) override;
    AnimatedType<AffineTm> sampleNodeTransform(INode* node) const override;
    void resolveNodeMaterials(const NodeRecord& record, MaterialBundle& bundle) override;
    void convertNodeMaterials(const NodeRecord& record, Stack<IMaterialSet>& sets) override;
    /// The materials that the slots of the latest node resolved to, for a walk of one thread over many nodes, most of
    /// which have the same materials as the node before. Valid while the materials stay as they are.
    class SlotChoice {
    public:
        bool holds(const ::Mtl* assigned, const ::Mtl* chosen) const {
            return isComplete && assigned == heldAssigned && chosen == heldChosen;
        }

    private:
        friend class SceneParser;
        bool isComplete = false;
        const ::Mtl* heldAssigned = nullptr;
        const ::Mtl* heldChosen = nullptr;
        ::Mtl* used = nullptr;
        int slotCount = 0;
        /// The material of each slot, and the one that gives its displacement.
        Stack<std::pair<::Mtl*, ::Mtl*>> slots;
    };

    /// What the latest requests of `resolveMaterialRequests` were made of, when they depend on nothing else: the node's
    /// materials, the object with its modifiers, one material for the displacement of all slots, and the node's own
    /// flags. A node that has all of these alike asks as that node did.
    class RequestSource {
    private:
        friend class SceneParser;
        bool isSet = false;
        const ::Mtl* assigned = nullptr;
        const ::Mtl* chosen = nullptr;
        const ::Object* stack = nullptr;
        const ::Mtl* displacementMaterial = nullptr;
        ObjState state;
    };

    /// Appends the requests that `resolveNodeMaterials` would, and converts nothing. Most nodes ask as others have, and
    /// need neither lists of their own nor a look into the conversions: only requests not seen before are resolved.
    /// What the node's materials resolve to comes from `latest` when it holds them, and is kept there otherwise; what
    /// the requests were made of goes to `source`.
    void resolveMaterialRequests(const NodeRecord& record, Stack<MaterialRequest>& requests, SlotChoice& latest,
                                 RequestSource& source);
    /// Whether `resolveMaterialRequests` would append for the record what it appended last for the one that `source`
    /// was given with, `latest` unchanged since: it reads only the node's materials, object and flags.
    bool asksAsBefore(const NodeRecord& record, const SlotChoice& latest, const RequestSource& source);
    void registerNodeDependency(INode* node, const void* object) override;
    void registerRecordDependency(const NodeRecord& record, const void* object) override;
    void markGeneratedNode(INode* node) override;
    void noteZeroScale(INode* node) override;
    void noteSunChange() override;
    bool isPlanarHair(INode* node) const override;
    bool shouldParseNode(INode* node, INode* parent = nullptr) const override;
    void pollWhileParsing() override;

    // For the handlers of the host's notifications, which run inside `pollWhileParsing` when a parse is under way.

    /// Returns once no worker is reading the host's scene.
    void waitForWorkers();
    /// The same, and the parse will touch no node again.
    void onSceneClosing();

private:
    /// Nodes that share an object are in one group, so that no two threads work on that object.
    /// The groups and the serial list point into the records, which stay where they are.
    struct Workload {
        /// Each distinct one once; the records point at them.
        Stack<SharedPtr<MaterialBundle>> bundles;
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

    /// Appends a request for each slot, and with a bundle also its material set and displacement entry.
    void resolveSlots(const NodeRecord& record, Stack<MaterialRequest>& requests, MaterialBundle* converted,
                      SlotChoice* latest = nullptr, RequestSource* source = nullptr);

    NodeRecords makeRecords(const Stack<INode*>& nodes);
    /// By the class of the node's object reference.
    void appendRecords(INode* node, const Class_ID& classId, NodeRecords& records);
    using RecordMaker = void (*)(ParseContext&, INode*, NodeRecords&);
    /// The maker of the latest class that `appendRecords` was given, which the nodes after it mostly share.
    std::pair<Class_ID, RecordMaker> latestRecordMaker = {};
    /// What `shouldParseNode` asks of the node that decides, once its object reference is known to be there.
    bool passesRenderFilter(INode& deciding, ::Object& object, const Class_ID& classId) const;
    Workload distributeRecords(NodeRecords records);
    void parseInParallel(const Stack<Stack<const NodeRecord*>>& groups);
    void parseNodeGroup(ArrayView<const NodeRecord* const> records);

    void addAtmospherics();
    void parseGlobals();
    /// When the active sun has gone or been switched off, one that was ignored takes its place.
    void replaceLostSun();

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
    ModifierMemo modifierMemo;
    MaterialCache materialCache;
    /// The entry that the latest request found or made.
    MaterialCache::iterator lastConversion = materialCache.end();
    /// The same for each material, or node without one: neighbouring nodes often have different materials, and each
    /// material is mostly asked for alike.
    std::unordered_map<const void*, MaterialCache::iterator> lastConversionOf;
    /// The first node to ask for each kind of wire material: name, wire colour, and whether it fills an empty slot.
    using WireMaterialKey = std::tuple<std::u16string, DWORD, bool>;
    std::map<WireMaterialKey, INode*> wireMaterialNodes;
};

} // namespace Tamrix
