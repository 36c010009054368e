// The course of a parse: what has changed is taken out of the engine's scene, or mended in place, and then translated.

#include "tamrixmax/parsers/nodeparser/sceneparser.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/common/freedmemory.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/walks.h"

#include <engine/core.h>
#include <engine/geometry.h>
#include <engine/scene.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>

#include <algorithm>
#include <unordered_set>

namespace Tamrix {
namespace {

constexpr int POLL_INTERVAL_MS = 50;

/// Past this the numbering of records starts over, long before it could overflow.
constexpr int NODE_COUNTER_LIMIT = 0x40000000;

constexpr int ZERO_SCALE_CODE = 17;

constexpr std::size_t MEMORY_RELEASE_STACK_SIZE = 64 * 1024;

AnimHandle handleOf(const INode* node) {
    return Animatable::GetHandleByAnim(node);
}

void logInteractive(const String& text) {
    MaxEnvironment::get().getLogger().log(LogLevel::INTERACTIVE, text);
}

/// A node that the walk has met more than once keeps the first of its places.
void keepFirstPlaces(Stack<INode*>& nodes) {
    Stack<INode*> sorted = nodes;
    std::ranges::sort(sorted);
    if (std::ranges::adjacent_find(sorted) == sorted.end()) {
        return;
    }
    std::unordered_set<INode*> met;
    nodes.removeIf([&met](INode* node) { return !met.insert(node).second; });
}

/// The button may be pressed long after the nodes are gone, so it knows them by their handles.
LabelledAction selectNodesAction(const std::set<INode*>& nodes) {
    Stack<ULONG> handles;
    for (const INode* node : nodes) {
        handles.push(node->GetHandle());
    }
    const auto select = [handles] {
        Stack<INode*> found;
        for (const ULONG handle : handles) {
            if (INode* node = GetCOREInterface()->GetINodeByHandle(handle)) {
                found.push(node);
            }
        }
        Utils::selectNodes(found, Utils::SelectionAction::REPLACE);
        return false;
    };
    return {u"Select node(s)", select};
}

} // namespace

SceneParser::SceneParser(ICore* core, const RenderParams* renderParams, ReferenceManager* referenceManager,
                         Bitmap* outputBitmap)
    : core(core),
      renderParams(renderParams),
      referenceManager(referenceManager),
      outputBitmap(outputBitmap),
      progressTimer(POLL_INTERVAL_MS) {}

SceneParser::~SceneParser() {
    if (memoryRelease.isJoinable()) {
        memoryRelease.join();
    }
}

IScene& SceneParser::getScene() const {
    return core->getScene();
}

Scheduler& SceneParser::getScheduler() const {
    return core->getScheduler();
}

void SceneParser::parseScene(const ExcludedNodes& selection) {
    const Flags<Utils::NodeWalk> walk =
        renderParams->inMtlEdit ? Flags<Utils::NodeWalk>() : Utils::NodeWalk::XREF_SCENES;
    if (!registry.isEmpty()) {
        std::map<INode*, int> nodes;
        const auto number = [&nodes](INode* node) {
            nodes.emplace(node, int(nodes.size()));
            return true;
        };
        Utils::forEachNode(renderParams->sceneRoot, number, walk);
        parseNodes(std::move(nodes), {}, {}, {}, selection);
    } else {
        // Nothing is there to be taken out first, so the nodes go straight to their records, in the order of the scene.
        Stack<INode*> nodes;
        // The scene's nodes form a tree, which the walk meets each node of once: only an XRef scene can bring one in
        // again.
        bool entersXRefScenes = false;
        const auto collect = [&](INode* node) {
            nodes.push(node);
            entersXRefScenes = entersXRefScenes || (walk.has(Utils::NodeWalk::XREF_SCENES) && node->IsRootNode() &&
                                                    node->GetXRefFileCount());
            return true;
        };
        Utils::forEachNode(renderParams->sceneRoot, collect, walk);
        if (entersXRefScenes) {
            keepFirstPlaces(nodes);
        }
        beginParse(selection);
        nodes.removeIf([this](INode* node) { return !renderSelection.passes(node); });
        NodeRecords records = makeRecords(nodes);
        prepareVrWarpStorage(*this);
        nodes = {};
        translateRecords(std::move(records));
    }
    if (!renderParams->inMtlEdit) {
        releaseMemoryAside();
    }
}

/// The lists of a whole scene are gone, but the heaps of the threads that made them would keep their pages all through
/// the engine's build, when the render needs the most. Giving them back takes milliseconds, which the build hides.
void SceneParser::releaseMemoryAside() {
    if (memoryRelease.isJoinable()) {
        memoryRelease.join();
    }
    // Without a thread of its own, as the parse that has ended must not fail for it.
    try {
        memoryRelease = Thread(MEMORY_RELEASE_STACK_SIZE, releaseFreedMemory);
    } catch (const Exception&) {
        releaseFreedMemory();
    } catch (const std::bad_alloc&) {
        releaseFreedMemory();
    }
}

void SceneParser::parseNodes(std::map<INode*, int> nodesToParse, const std::set<INode*>& movedNodes,
                             const std::set<INode*>& materialChangedNodes, const HandleSet& deletedHandles,
                             const ExcludedNodes& selection) {
    beginParse(selection);
    HandleSet pending;
    removeChangedNodes(nodesToParse, movedNodes, materialChangedNodes, deletedHandles, pending);
    const auto translateAgain = [&](INode* node) {
        pending.insert(handleOf(node));
        removeNodeData(handleOf(node), pending);
    };
    for (INode* node : movedNodes) {
        if (!pending.contains(handleOf(node)) && !moveInPlace(node)) {
            translateAgain(node);
        }
    }
    for (INode* node : materialChangedNodes) {
        IInstance* instance = pending.contains(handleOf(node)) ? nullptr : registry.findInstance(handleOf(node));
        if (instance && !replaceMaterialsInPlace(node, *instance)) {
            translateAgain(node);
        }
    }
    removeWithDependents(pending);

    NodeRecords records = makeRecords(gatherNodes(pending, nodesToParse, deletedHandles));
    prepareVrWarpStorage(*this);
    // A full parse has every node in them, and what follows needs the room.
    pending = {};
    nodesToParse = {};
    translateRecords(std::move(records));
}

void SceneParser::beginParse(const ExcludedNodes& selection) {
    // A parse that failed has left it as it was, and the scene may have changed since.
    modifierMemo.clear();
    getScene().beginParse();
    if (!renderParams->inMtlEdit) {
        addAtmospherics();
    }
    renderSelection = selection;
}

void SceneParser::translateRecords(NodeRecords records) {
    const int recordCount = records.size();
    const Workload workload = distributeRecords(std::move(records));
    zeroScaleNodes.clear();
    parseInParallel(workload.groups);
    parseNodeGroup(workload.serial);
    replaceLostSun();
    reportZeroScaleNodes();
    parseGlobals();

    nodeCounter = recordCount > NODE_COUNTER_LIMIT - nodeCounter ? 0 : nodeCounter + recordCount;
    materialCache.clear();
    lastConversion = materialCache.end();
    lastConversionOf.clear();
    wireMaterialNodes.clear();
    displacementCache = {};
    modifierMemo.clear();
}

void SceneParser::removeChangedNodes(const std::map<INode*, int>& nodesToParse, const std::set<INode*>& movedNodes,
                                     const std::set<INode*>& materialChangedNodes, const HandleSet& deletedHandles,
                                     HandleSet& pending) {
    bool multiscatterChanged = false;
    const auto noteChange = [&](const AnimHandle handle) {
        multiscatterChanged = multiscatterChanged || registry.multiscatterNodes.contains(handle);
    };

    for (INode* node : materialChangedNodes) {
        noteChange(handleOf(node));
        // Its copies cannot be found one by one, so they are all made anew.
        if (registry.isGenerated(handleOf(node))) {
            removeNodeData(handleOf(node), pending);
        }
    }
    for (INode* node : movedNodes) {
        noteChange(handleOf(node));
    }
    for (const auto& [node, place] : nodesToParse) {
        noteChange(handleOf(node));
        pending.insert(handleOf(node));
        removeNodeData(handleOf(node), pending);
    }
    for (const AnimHandle handle : deletedHandles) {
        noteChange(handle);
        removeNodeData(handle, pending);
    }
    if (multiscatterChanged) {
        // All are pending, also those that have put nothing into the scene themselves: they bring the copies back.
        pending.insert(registry.multiscatterNodes.begin(), registry.multiscatterNodes.end());
        for (const AnimHandle handle : HandleSet(registry.multiscatterNodes)) {
            removeNodeData(handle, pending);
        }
    }
}

bool SceneParser::moveInPlace(INode* node) {
    IInstance* instance = registry.findInstance(handleOf(node));
    if (instance) {
        logInteractive(u"Moving geometry");
        instance->setTransform(sampleNodeTransform(node));
    }
    return instance != nullptr;
}

bool SceneParser::replaceMaterialsInPlace(INode* node, IInstance& instance) {
    MaterialBundle bundle;
    resolveNodeMaterials({.node = node}, bundle);
    const auto& data = static_cast<const MaxInstanceData&>(*instance.getInstanceData());
    const auto hasEditedMap = [this](const MaterialRequest& request) {
        return referenceManager->getChanges().editedMaps.contains(request.displacement.map);
    };
    const ArrayView<const MaterialRequest> former = data.materialRequests
                                                        ? ArrayView<const MaterialRequest>(*data.materialRequests)
                                                        : ArrayView<const MaterialRequest>();
    if (compareDisplacement(bundle.requests, former) != 0 || std::ranges::any_of(bundle.requests, hasEditedMap)) {
        return false;
    }
    logInteractive(u"changing only materials");
    instance.removeMaterialSets();
    for (IMaterialSet& set : bundle.sets) {
        instance.addMaterialSet(std::move(set));
    }
    return true;
}

/// Only our own materials tell when an edit was to their displacement map. Of the others, the map has to.
void SceneParser::watchDisplacementMaps(const MaterialBundle& bundle) {
    if (renderParams->interactive && referenceManager) {
        for (const MaterialRequest& request : bundle.requests) {
            referenceManager->addReference(request.displacement.map);
        }
    }
}

void SceneParser::removeNodeData(const AnimHandle node, HandleSet& affected) {
    if (node == registry.activeSunNode) {
        noteSunChange();
    }
    registry.removeNodeData(node, getScene(), affected);
}

void SceneParser::removeWithDependents(HandleSet& pending) {
    for (HandleSet wave = pending; !wave.empty();) {
        HandleSet affected;
        for (const AnimHandle handle : wave) {
            removeNodeData(handle, affected);
        }
        pending.insert(affected.begin(), affected.end());
        wave = std::move(affected);
    }
}

Stack<INode*> SceneParser::gatherNodes(const HandleSet& pending, const std::map<INode*, int>& places,
                                       const HandleSet& deletedHandles) const {
    Stack<std::pair<int, INode*>> placed;
    for (const AnimHandle handle : pending) {
        auto* node = dynamic_cast<INode*>(Animatable::GetAnimByHandle(handle));
        if (node && !deletedHandles.contains(handle) && renderSelection.passes(node)) {
            const auto place = places.find(node);
            placed.emplace(place == places.end() ? -1 : place->second, node);
        }
    }
    std::ranges::stable_sort(placed, {}, &std::pair<int, INode*>::first);

    Stack<INode*> nodes;
    nodes.reserve(placed.size());
    for (const auto& [place, node] : placed) {
        nodes.push(node);
    }
    return nodes;
}

void SceneParser::registerNodeDependency(INode* node, const void* object) {
    registry.addDependency(handleOf(node), object);
}

void SceneParser::registerRecordDependency(const NodeRecord& record, const void* object) {
    registerNodeDependency(record.node, object);
    if (record.generated) {
        registerNodeDependency(record.sourceNode, object);
        markGeneratedNode(record.node);
    }
}

void SceneParser::markGeneratedNode(INode* node) {
    registry.markGenerated(handleOf(node));
}

void SceneParser::noteZeroScale(INode* node) {
    const SimpleLock::Guard guard(maxLock);
    zeroScaleNodes.insert(node);
}

void SceneParser::reportZeroScaleNodes() {
    if (zeroScaleNodes.empty()) {
        return;
    }
    String text = u"Geometry object(s) with zero scale will be ignored.\nOffending scene node(s): ";
    for (INode* node : zeroScaleNodes) {
        text << node->GetName();
        if (const String xrefScene = Utils::getXRefSceneName(node); !xrefScene.isEmpty()) {
            text << u" (part of XRef scene '" << xrefScene << u"')";
        }
        text << u"\n";
    }
    reportWarning(ZERO_SCALE_CODE, text, selectNodesAction(zeroScaleNodes));
    zeroScaleNodes.clear();
}

} // namespace Tamrix
