#include "tamrixmax/interactive/changetracker.h"

#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/interactive/usage.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/walks.h"

#include <engine/core.h>
#include <engine/statistics.h>
#include <host/node.h>
#include <host/notify.h>
#include <host/object.h>
#include <host/renderelement.h>

namespace Tamrix {

namespace {

constexpr int SNAPSHOT_INTERVAL_MS = 250;
/// While a pass has yet to render its least number of passes, how often it is looked at.
constexpr int PASS_COUNT_CHECK_MS = 5;

constexpr int NOTIFICATIONS[] = {
    NOTIFY_VIEWPORT_CHANGE, NOTIFY_SYSTEM_PRE_RESET,       NOTIFY_SYSTEM_PRE_NEW,
    NOTIFY_FILE_PRE_OPEN,   NOTIFY_SYSTEM_SHUTDOWN,        NOTIFY_FILE_PRE_SAVE,
    NOTIFY_FILE_POST_SAVE,  NOTIFY_SCENE_PRE_DELETED_NODE, NOTIFY_SELECTIONSET_CHANGED,
};

int countRenderElements() {
    IRenderElementMgr* const elements = GetCOREInterface()->GetCurRenderElementMgr();
    return elements ? elements->NumRenderElements() : 0;
}

} // namespace

ChangeTracker::ChangeTracker(ReferenceManager& manager, SharedPtr<Abstract::FbWindow> window)
    : manager(manager),
      changes(manager.changes),
      params(manager.params),
      window(std::move(window)),
      minRenderTime(params.settings->getInt(Prop::INTERACTIVE_MIN_RENDER_TIME)),
      minRenderPasses(params.settings->getInt(Prop::INTERACTIVE_MIN_RENDER_PASSES)),
      view(takeViewSnapshot()),
      environment(takeEnvironmentSnapshot(manager.renderTime)),
      renderOptions(readRenderOptionFlags()) {
    GetCOREInterface()->RegisterRedrawViewsCallback(this);
    GetCOREInterface()->RegisterTimeChangeCallback(this);
    for (const int code : NOTIFICATIONS) {
        RegisterNotification(onNotification, this, code);
    }
    snapshotTimer.set([this] { compareSnapshots(); });
    snapshotTimer.start(SNAPSHOT_INTERVAL_MS);
    wakeCall.set([this] {
        wakeTime.reset();
        pollChanges();
    });
}

ChangeTracker::~ChangeTracker() {
    GetCOREInterface()->UnRegisterRedrawViewsCallback(this);
    GetCOREInterface()->UnRegisterTimeChangeCallback(this);
    UnRegisterNotification(onNotification, this);
}

void ChangeTracker::beginTranslation() {
    restartRequested = true;
    onViewportChanged();
    compareHostSettings();
    adoptNewNodes();
}

void ChangeTracker::beginPass() {
    restartRequested = restartDue = false;
    renderElementsChanged = false;
    renderElementCount = countRenderElements();

    modifierSnapshots.clear();
    hiddenNodes.clear();
    childCounts.clear();
    const auto noteState = [this](INode* node) {
        if (node->IsNodeHidden(TRUE)) {
            hiddenNodes.insert(node);
        }
        if (node->NumberOfChildren() > 0) {
            childCounts.emplace(node, node->NumberOfChildren());
        }
        return true;
    };
    Utils::forEachNode(params.sceneRoot, noteState, Utils::NodeWalk::XREF_SCENES);
}

bool ChangeTracker::haveRenderElementsChanged() const {
    return renderElementsChanged || countRenderElements() != renderElementCount;
}

void ChangeTracker::onNotification(void* const self, NotifyInfo* const info) {
    auto& tracker = *static_cast<ChangeTracker*>(self);
    switch (info->intcode) {
    case NOTIFY_VIEWPORT_CHANGE:
        return tracker.onViewportChanged();
    case NOTIFY_SELECTIONSET_CHANGED:
        tracker.onSelectionChanged();
        return tracker.wake();
    case NOTIFY_SCENE_PRE_DELETED_NODE:
        tracker.forgetNode(static_cast<INode*>(info->callParam));
        return tracker.wake();
    case NOTIFY_FILE_PRE_SAVE:
        ++tracker.manager.ignoreChanges;
        return;
    case NOTIFY_FILE_POST_SAVE:
        --tracker.manager.ignoreChanges;
        return;
    default:
        return tracker.onSceneClosing();
    }
}

void ChangeTracker::TimeChanged(const TimeValue t) {
    manager.renderTime = t;
    changes.fullReparse = true;
    requestRestart();
}

void ChangeTracker::onViewportChanged() {
    const ViewSnapshot current = takeViewSnapshot();
    if (sameView(current, view)) {
        return;
    }
    changes.cameraChanged = true;
    changes.fullReparse |= cameraVisibilityOverride(view.camera) != cameraVisibilityOverride(current.camera);
    view = current;
    requestRestart();
}

void ChangeTracker::onSelectionChanged() {
    changes.sceneChanged |= RenderSelectedMode(params.settings->getInt(Prop::RENDER_SELECTED_MODE)) ==
                            RenderSelectedMode::VIEWPORT_SELECTION;
}

void ChangeTracker::onSceneClosing() {
    sceneClosing = true;
    // This may be the end of the tracker.
    TamrixMax::stopActiveRender();
}

void ChangeTracker::wake() {
    wakeIn(0);
}

void ChangeTracker::wakeIn(const std::int64_t delayMs) {
    const auto time = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    if (!wakeTime || time < *wakeTime) {
        wakeTime = time;
        wakeCall.scheduleDelayed(delayMs);
    }
}

void ChangeTracker::pollChanges() {
    justMovedNodes.clear();
    if (manager.ignoreChanges > 0 || sceneClosing) {
        return;
    }
    adoptNewNodes();
    if (restartDue || changes.needsRestart()) {
        requestRestart();
    }
}

void ChangeTracker::compareSnapshots() {
    if (manager.ignoreChanges == 0 && !sceneClosing) {
        compareHostSettings();
        // Also for what could not be acted on while changes were ignored.
        pollChanges();
    }
}

void ChangeTracker::compareHostSettings() {
    if (const EnvironmentSnapshot current = takeEnvironmentSnapshot(manager.renderTime); current != environment) {
        environment = current;
        changes.sceneChanged = changes.environmentChanged = true;
    }
    if (const RenderOptionFlags current = readRenderOptionFlags(); current != renderOptions) {
        GetCOREInterface()->CommitRenderDialogParameters();
        renderOptions = current;
        changes.fullReparse = true;
    }
}

void ChangeTracker::adoptNewNodes() {
    if (!relinkedParents.empty()) {
        followRelinks();
    }
    for (INode* const parent : std::exchange(relinkedParents, {})) {
        for (int i = 0; i < parent->NumberOfChildren(); ++i) {
            adoptIfNew(parent->GetChildNode(i));
        }
    }
    // No message tells of these.
    for (int i = 0; i < params.sceneRoot->GetXRefFileCount(); ++i) {
        adoptIfNew(params.sceneRoot->GetXRefTree(i));
    }
}

void ChangeTracker::adoptIfNew(INode* const top) {
    if (!top || manager.isReferenced(top)) {
        return;
    }
    Utils::forEachNode(top, [this](INode* node) {
        if (!manager.isReferenced(node)) {
            changes.changedNodes.insert(node);
            // Its deletion may have been undone before the engine heard of it.
            changes.deletedNodes.erase(Animatable::GetHandleByAnim(node));
        }
        return true;
    });
    manager.addReference(top);
    changes.sceneChanged = true;
}

/// A node in an include or exclude list stands for all below it, so the list changes when those do.
void ChangeTracker::followRelinks() {
    std::set<INode*> parents = relinkedParents;
    for (const auto& [parent, count] : childCounts) {
        if (parent->NumberOfChildren() != count) {
            parents.insert(parent);
        }
    }
    std::set<INode*> seen;
    for (INode* node : parents) {
        for (; node && !node->IsRootNode() && seen.insert(node).second; node = node->GetParentNode()) {
            refreshListsHolding(node);
        }
    }
}

void ChangeTracker::refreshListsHolding(INode* const listed) {
    for (ReferenceMaker* const dependent : getAllDependents(*listed)) {
        auto* const node = dynamic_cast<INode*>(dependent);
        const bool isOtherNode = node && node != listed;
        if (dynamic_cast<Renderer*>(dependent) ||
            (isOtherNode && node == view.camera && cameraVisibilityOverride(node) != ExcludedNodes())) {
            changes.fullReparse = true;
        } else if (::Object* const object = isOtherNode ? getBaseObject(node) : nullptr;
                   object && object->SuperClassID() == LIGHT_CLASS_ID) {
            changes.changedNodes.insert(node);
            changes.sceneChanged = true;
        }
    }
}

void ChangeTracker::forgetNode(INode* const node) {
    haltEngine();
    for (std::set<INode*>* nodes : {&changes.changedNodes, &changes.movedNodes, &changes.materialNodes,
                                    &relinkedParents, &justMovedNodes, &hiddenNodes}) {
        nodes->erase(node);
    }
    modifierSnapshots.erase(node);
    childCounts.erase(node);
    changes.deletedNodes.insert(Animatable::GetHandleByAnim(node));
    if (node == view.camera) {
        view.camera = nullptr;
        changes.fullReparse = true;
    }
}

void ChangeTracker::requestRestart() {
    restartDue = true;
    if (restartRequested) {
        return;
    }
    if (hasPassRunLongEnough()) {
        restartRequested = true;
        TamrixMax::refreshVfbInMainThread();
    } else {
        wakeIn(getTimeToRunLongEnough());
    }
}

bool ChangeTracker::hasPassRunLongEnough() const {
    // A pass that has ended, at its limit or for a deletion, will never get any further.
    const RenderHandler* const handler = params.renderer->getRenderHandler();
    const Statistics& statistics = params.core->getStatistics();
    return !handler || !handler->isPassRunning() ||
           (statistics.getPhaseTime(RenderPhase::RENDERING) >= minRenderTime &&
            statistics.getCounter(StatCounter::PASSES) >= minRenderPasses);
}

std::int64_t ChangeTracker::getTimeToRunLongEnough() const {
    const std::int64_t rendered = params.core->getStatistics().getPhaseTime(RenderPhase::RENDERING);
    // Nobody can tell when the passes will be done.
    return std::max<std::int64_t>(minRenderTime - rendered, PASS_COUNT_CHECK_MS);
}

/// For an object that is about to go: the engine's threads reach nodes and materials while they shade.
void ChangeTracker::haltEngine() {
    if (RenderHandler* const handler = params.renderer->getRenderHandler(); handler && handler->isPassRunning()) {
        handler->haltPass();
        restartDue = true;
    }
}

} // namespace Tamrix
