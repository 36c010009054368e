#pragma once

#include "tamrixlib/utility/callbacks.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/interactive/snapshots.h"

#include <host/interface.h>

#include <chrono>

class Modifier;
class Mtl;
struct NotifyInfo;

namespace Tamrix {

/// The interactive half of the ReferenceManager: it turns what the host reports into the manager's record of changes,
/// and decides when the render is restarted.
class ChangeTracker final : public TimeChangeCallback, public RedrawViewsCallback, public Noncopyable {
public:
    ChangeTracker(ReferenceManager& manager, SharedPtr<Abstract::FbWindow> window);
    ~ChangeTracker() override;

    RefResult onReferenceMessage(ReferenceTarget* target, PartID partId, RefMessage message);

    /// The record is about to be read: it gets what the next poll would have found.
    void beginTranslation();
    /// The record has been emptied.
    void beginPass();

    bool haveRenderElementsChanged() const;

    /// Has what the host has just reported looked at once it is done, rather than on a timer.
    void wake();
    bool isSceneClosing() const { return sceneClosing; }

    void TimeChanged(TimeValue t) override;
    void proc(Interface*) override { onViewportChanged(); }

private:
    // changetracker.cpp: the host's notifications, the poll and the restart
    static void onNotification(void* self, NotifyInfo* info);
    void onViewportChanged();
    void onSelectionChanged();
    void onSceneClosing();

    void pollChanges();
    void compareSnapshots();
    void wakeIn(std::int64_t delayMs);
    void compareHostSettings();
    void adoptNewNodes();
    void adoptIfNew(INode* top);
    void followRelinks();
    void refreshListsHolding(INode* node);
    void forgetNode(INode* node);

    void requestRestart();
    bool hasPassRunLongEnough() const;
    std::int64_t getTimeToRunLongEnough() const;
    void haltEngine();

    // changemessages.cpp: the messages of the referenced objects
    void onTargetDeleted(ReferenceTarget* target);
    void onCameraOverridesChanged(INode* node);
    void onChange(ReferenceTarget* target, PartID partId, RefMessage message);
    void onNodeChange(INode* node, PartID partId, RefMessage message);
    void onTexmapChange(Texmap* map);
    void onMaterialChange(::Mtl* material);

    ::Object* getBaseObject(INode* node);
    bool isEchoOfMove(INode* node, PartID partId);
    bool showsInRender(INode* node, ::Object* object, PartID partId) const;
    bool isCacheUpdateReal(INode* node);
    bool hasNewXformModifier(INode* node) const;

    void markNodeChanged(INode* node, PartID partId);
    void markMaterialChanged(INode* node);
    void updateMaterialUsers(::Mtl* material, bool displacement);

    ReferenceManager& manager;
    SceneChanges& changes;
    const RenderParams& params;
    SharedPtr<Abstract::FbWindow> window;

    /// How far a pass gets before a change may end it, so that a drag does not leave the window without a picture.
    const std::int64_t minRenderTime;
    const int minRenderPasses;
    /// A restart is needed, but has to wait for those two.
    bool restartDue = false;
    /// One request serves all changes until the next pass starts.
    bool restartRequested = true;
    bool sceneClosing = false;

    ViewSnapshot view;
    EnvironmentSnapshot environment;
    RenderOptionFlags renderOptions;

    bool renderElementsChanged = false;
    int renderElementCount = 0;

    /// Those with a new child. A thousand nodes that are created at once cost one look at the parent's children.
    std::set<INode*> relinkedParents;
    /// Those that have announced a move since the last poll, and not yet the general change that follows it.
    std::set<INode*> justMovedNodes;

    // To tell a real update of a node's cache from the many that change nothing.
    std::map<INode*, Stack<Modifier*>> modifierSnapshots;
    std::set<INode*> hiddenNodes;
    /// Of the nodes that had children when the pass began. No message tells a parent of a child that leaves.
    std::map<INode*, int> childCounts;

    /// What no message announces is compared at an interval.
    RepeatedCallback snapshotTimer;
    DelayedCallback wakeCall;
    Optional<std::chrono::steady_clock::time_point> wakeTime;
};

} // namespace Tamrix
