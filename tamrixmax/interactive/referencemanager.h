#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/utility/castcache.h"
#include "tamrixmax/interactive/finalcast.h"
#include "tamrixmax/interactive/referenceslots.h"
#include "tamrixmax/interactive/referencewalk.h"

#include <array>
#include <set>

class INode;
class MtlBase;
class Texmap;

namespace Tamrix {

class ChangeTracker;
struct RenderParams;

namespace Abstract {
class FbWindow;
}

/// What has happened to the scene since it was last translated.
struct SceneChanges {
    /// To be translated again.
    std::set<INode*> changedNodes;
    /// Only their transform has changed.
    std::set<INode*> movedNodes;
    std::set<INode*> materialNodes;
    std::set<AnimHandle> deletedNodes;
    /// These addresses no longer stand for the maps that they did: the map has been edited, or is gone.
    std::set<const Texmap*> editedMaps;

    /// Every node is to be translated again, as after a change of the settings or of the time.
    bool fullReparse = false;
    /// The light in the scene is no longer what it was.
    bool sceneChanged = false;
    bool cameraChanged = false;
    bool environmentChanged = false;

    /// Whether the picture being rendered is out of date.
    bool needsRestart() const;
};

/// Holds on to the host's objects for one render and tells them when it begins and ends. In an interactive render it
/// also records how they change, and has the render restarted. For the main thread.
///
/// A pass goes: `beginWalk`, `addReference` for what the render uses, `fetchAssets`, the parse under an
/// IgnoreChangesGuard, `resetChanges`. The render ends with `release`.
class ReferenceManager final : public ReferenceTarget {
public:
    /// While one lives, what the host reports is not taken for the user's doing. Deletions still count.
    class IgnoreChangesGuard : public Noncopyable {
    public:
        explicit IgnoreChangesGuard(ReferenceManager& manager) : count(manager.ignoreChanges) { ++count; }
        ~IgnoreChangesGuard() { --count; }

    private:
        int& count;
    };

    /// The parameters must outlive it. The window may be null.
    ReferenceManager(const RenderParams& params, SharedPtr<Abstract::FbWindow> window);

    /// Tells every referenced object that the render has ended, lets go of it, and deletes the manager.
    void release();

    /// Opens the walk of a pass, which `resetChanges` ends: an object is readied once in it, however many use it.
    void beginWalk(TimeValue t);
    /// References the object and readies it for rendering, and so a node's material, XRef scenes and children. Null and
    /// what is referenced already are passed over. Outside the walk of a pass it runs one of its own.
    void addReference(ReferenceTarget* target);
    /// On a distributed-rendering slave, completes the materials and maps that had to wait for their files.
    void fetchAssets();

    /// By slot; empty ones are null.
    const Stack<ReferenceTarget*>& getReferences() const { return slots.getAll(); }
    bool isReferenced(ReferenceTarget* target) const { return slots.find(target) >= 0; }
    const MissingAssets& getMissingAssets() const { return beginWalker.getMissingAssets(); }

    /// All four flags are set until the first `resetChanges`. Whoever knows of a further change may add it.
    SceneChanges& getChanges() { return changes; }
    /// Whether render elements have been edited, added or removed.
    bool hasChanges() const;
    /// The engine's scene is up to date, and a pass is about to start.
    void resetChanges();

    /// The host is throwing its scene away.
    bool isSceneClosing() const;

    int NumRefs() override { return slots.getAll().size(); }
    RefTargetHandle GetReference(const int i) override { return slots.getAll()[i]; }
    void SetReference(const int i, const RefTargetHandle target) override { slots.set(i, target); }
    /// Only of the renderer: being rendered does not keep an object in the scene.
    BOOL IsRealDependency(ReferenceTarget* target) override;
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle target, PartID& partId, RefMessage message,
                               BOOL) override;

private:
    friend class ChangeTracker;

    ~ReferenceManager() override;

    void holdAndPrepare(ReferenceTarget& target);
    /// Brings in what the render-end walk will read of the slots some steps after `slot`.
    void fetchAhead(int slot);

    const RenderParams& params;
    TimeValue renderTime;
    /// A material-editor preview holds no material or map, and no XRef scene.
    const bool mtlEditorRender;

    ReferenceSlots slots;
    /// What `fetchAhead` last asked for of a node's first few references, by their index.
    std::array<const ReferenceTarget*, 8> fetchedTargets{};
    BeginEnum beginWalker;
    FinalCastCache<INode> asNode;
    CastCache<MtlBase> asMaterial;
    /// What a slave completes once it has the files.
    std::set<MtlBase*> pendingUpdates;
    std::set<Texmap*> pendingMapLoads;

    SceneChanges changes;
    int ignoreChanges = 0;
    /// Null unless the render is interactive.
    AutoPtr<ChangeTracker> tracker;
};

} // namespace Tamrix
