#include "tamrixmax/interactive/referencemanager.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/interactive/changetracker.h"
#include "tamrixmax/maxapi/tamrixmax.h"

#include <engine/drslave.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

constexpr int RENDERER_SLOT = 0;
constexpr int SETTINGS_SLOT = 1;
constexpr int RESERVED_SLOTS = 3;

/// Runs a walk for its own lifetime, unless one is running already.
class WalkScope : public Noncopyable {
public:
    WalkScope(MyEnum& walker, const TimeValue t) : started(walker.isRunning() ? nullptr : &walker) {
        if (started) {
            started->begin(t);
        }
    }
    ~WalkScope() {
        if (started) {
            started->end();
        }
    }

private:
    MyEnum* const started;
};

/// Lets the master see that the slave is fetching files.
class FetchingState : public Noncopyable {
public:
    explicit FetchingState(DrSlave& slave) : slave(slave), former(slave.getState()) {
        if (!slave.isStateHeld()) {
            slave.setState(DrSlaveState::FETCHING_ASSETS);
        }
    }
    ~FetchingState() {
        if (slave.getState() == DrSlaveState::FETCHING_ASSETS) {
            slave.setState(former);
        }
    }

private:
    DrSlave& slave;
    const DrSlaveState former;
};

// The render-end walk of a slot waits for the memory three times in a row: for the object, for its state, and for the
// controller that its state refers to, and nothing inside one walk can ask for the next. So the slot's object is asked
// for two steps of the look-ahead before its turn, and the targets that it refers to one step before, once the object
// itself has arrived. Only addresses are fetched: an object is read only at a moment when a slot holds it.
constexpr int FETCH_AHEAD = 8;
constexpr std::uintptr_t CACHE_LINE = 64;
/// What a walk reads of a target that a node refers to, such as its transform controller.
constexpr std::size_t TARGET_READ = 2 * CACHE_LINE;

/// The lines of `size` bytes from `object`. An address is only asked for, never read.
void prefetchBytes(const void* const object, const std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(object);
    for (std::uintptr_t line = start & ~(CACHE_LINE - 1); line < start + size; line += CACHE_LINE) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

void update(MtlBase& material, const TimeValue t) {
    Interval valid = FOREVER;
    material.Update(t, valid);
}

} // namespace

bool SceneChanges::needsRestart() const {
    return fullReparse || sceneChanged || cameraChanged || !changedNodes.empty() || !movedNodes.empty() ||
           !materialNodes.empty() || !deletedNodes.empty();
}

ReferenceManager::ReferenceManager(const RenderParams& params, SharedPtr<Abstract::FbWindow> window)
    : params(params), renderTime(params.time), mtlEditorRender(params.inMtlEdit), slots(RESERVED_SLOTS) {
    changes.fullReparse = changes.sceneChanged = changes.cameraChanged = changes.environmentChanged = true;
    // Letting go of a renderer that nobody else holds would delete it.
    if (params.renderer->HasDependents()) {
        ReplaceReference(RENDERER_SLOT, params.renderer);
    }
    ReplaceReference(SETTINGS_SLOT, params.settings->getPblock());

    if (isDrSlave()) {
        beginWalker.setMapCollector([this](Texmap* map) { pendingMapLoads.insert(map); });
    }
    if (params.interactive) {
        tracker = makeAuto<ChangeTracker>(*this, std::move(window));
    }
}

ReferenceManager::~ReferenceManager() = default;

void ReferenceManager::release() {
    tracker.reset();
    EndEnum endWalker;
    {
        const WalkScope scope(endWalker, GetCOREInterface()->GetTime());
        for (int slot = 0; slot < NumRefs(); ++slot) {
            fetchAhead(slot);
            if (ReferenceTarget* const target = GetReference(slot)) {
                endWalker.walk(*target);
            }
        }
    }
    // Every slot is emptied next, and nothing is looked up any more.
    slots.dropIndex();
    DeleteMe();
}

void ReferenceManager::fetchAhead(const int slot) {
    // Telling an object that the render has ended may let go of others, so the slots are read afresh at every step.
    // A scene consists mostly of nodes, so a node's whole size is asked for of every object: the few lines past the
    // end of a smaller one cost nothing but their transfer.
    const int count = NumRefs();
    if (slot + 2 * FETCH_AHEAD < count) {
        if (const ReferenceTarget* const later = GetReference(slot + 2 * FETCH_AHEAD)) {
            prefetchBytes(later, sizeof(INode));
        }
    }
    if (slot + FETCH_AHEAD >= count) {
        return;
    }
    if (INode* const soon = asNode(GetReference(slot + FETCH_AHEAD))) {
        const int targetCount = soon->NumRefs();
        for (int i = 0; i < targetCount; ++i) {
            const ReferenceTarget* const target = soon->GetReference(i);
            // What the node before had in the same place, such as the object or the material that they share, has
            // been asked for already.
            if (i < int(fetchedTargets.size())) {
                if (target == fetchedTargets[i]) {
                    continue;
                }
                fetchedTargets[i] = target;
            }
            if (target) {
                prefetchBytes(target, TARGET_READ);
            }
        }
    }
}

void ReferenceManager::beginWalk(const TimeValue t) {
    beginWalker.begin(t);
    if (tracker) {
        tracker->beginTranslation();
    }
}

void ReferenceManager::addReference(ReferenceTarget* const target) {
    if (!target || isReferenced(target)) {
        return;
    }
    const WalkScope scope(beginWalker, renderTime);
    holdAndPrepare(*target);

    if (auto* const node = asNode(target)) {
        addReference(node->GetMtl());
        for (int i = 0; node->IsRootNode() && !mtlEditorRender && i < node->GetXRefFileCount(); ++i) {
            addReference(node->GetXRefTree(i));
        }
        // Most nodes have no children. A scene root may have a great many, each of which is looked up in the slots'
        // index: the index is made large enough for all of them at once, and the look-ups run ahead, so that the part
        // of the index that a child needs is in the cache by its turn.
        if (node->NumberOfChildren() == 0) {
            return;
        }
        constexpr int LOOK_AHEAD = 4;
        slots.reserve(node->NumberOfChildren());
        for (int i = 0; i < std::min(LOOK_AHEAD, node->NumberOfChildren()); ++i) {
            slots.prefetch(node->GetChildNode(i));
        }
        for (int i = 0; i < node->NumberOfChildren(); ++i) {
            if (i + LOOK_AHEAD < node->NumberOfChildren()) {
                slots.prefetch(node->GetChildNode(i + LOOK_AHEAD));
            }
            addReference(node->GetChildNode(i));
        }
    }
}

void ReferenceManager::holdAndPrepare(ReferenceTarget& target) {
    auto* const material = asMaterial(&target);
    if (!(material && mtlEditorRender)) {
        ReplaceReference(slots.acquire(), &target);
    }

    const IgnoreChangesGuard ignoreOwnDoing(*this);
    beginWalker.walk(target);
    if (material && isDrSlave()) {
        pendingUpdates.insert(material);
    } else if (material) {
        update(*material, renderTime);
    }
}

void ReferenceManager::fetchAssets() {
    if (!isDrSlave()) {
        return;
    }
    DrSlave& slave = DrSlave::get();
    const FetchingState fetching(slave);
    const Timer timer;
    slave.setLogger(MaxEnvironment::get().shareLogger());

    for (MtlBase* const material : std::exchange(pendingUpdates, {})) {
        update(*material, renderTime);
    }
    for (Texmap* const map : std::exchange(pendingMapLoads, {})) {
        map->LoadMapFiles(renderTime);
    }
    if (Utils::isDevelopmentEnviro()) {
        slave.sendLog(u"Fetching assets took " + toStr(timer.getElapsed()) + u"ms");
    }
}

bool ReferenceManager::hasChanges() const {
    return tracker && tracker->haveRenderElementsChanged();
}

void ReferenceManager::resetChanges() {
    beginWalker.end();
    changes = {};
    if (tracker) {
        tracker->beginPass();
    }
}

bool ReferenceManager::isSceneClosing() const {
    return tracker && tracker->isSceneClosing();
}

BOOL ReferenceManager::IsRealDependency(ReferenceTarget* const target) {
    return target && target == GetReference(RENDERER_SLOT);
}

RefResult ReferenceManager::NotifyRefChanged(const Interval&, const RefTargetHandle target, PartID& partId,
                                             const RefMessage message, BOOL) {
    if (!tracker) {
        return REF_SUCCEED;
    }
    const RefResult result = tracker->onReferenceMessage(target, partId, message);
    tracker->wake();
    return result;
}

} // namespace Tamrix
