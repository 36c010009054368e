#pragma once

#include "standins/engine/src/scene/hit.h"
#include "standins/engine/src/scene/instanceindex.h"

#include <engine/camera.h>
#include <engine/lights.h>
#include <engine/scene.h>
#include <engine/sun.h>

#include <map>
#include <mutex>
#include <unordered_map>

namespace Tamrix {
class Statistics;
}

namespace Tamrix::Engine {

class ReleaseTask;
class Workers;

class Scene final : public IScene {
public:
    explicit Scene(SharedPtr<EmbreeDevice> device);
    ~Scene() override;

    void beginParse() override;
    void clear() override;

    IGeometryGroup& getGeometryGroup(int index) override;
    Abstract::LightShader& addLight(AutoPtr<Abstract::LightShader> light) override;
    void addDefaultLight(AutoPtr<Abstract::LightShader> light) override;
    void addAtmospheric(AutoPtr<Abstract::VolumeShader> atmospheric) override;
    bool contains(const void* object) const override;
    void remove(const void* object) override;

    Stack<IGeometryGroup*> getGeometryGroups() const override;
    Stack<Abstract::LightShader*> getLights() const override;
    Stack<Abstract::VolumeShader*> getAtmospherics() const override;

    const CameraData& getCamera() const override { return globals.camera; }
    void setCamera(CameraData camera) override { globals.camera = std::move(camera); }
    Sun& getSun() override { return globals.sun; }
    const Sun& getSun() const { return globals.sun; }
    const ColorOrMap& getEnvironment() const override { return globals.environment; }
    void setEnvironment(ColorOrMap environment) override;
    const IMaterialSet& getGlobalVolumeMaterial() const override { return globals.volumeMaterial; }
    void setGlobalVolumeMaterial(IMaterialSet materials) override { globals.volumeMaterial = std::move(materials); }
    const ExcludedNodes& getBakeNodes() const override { return globals.bakeNodes; }
    void setBakeNodes(ExcludedNodes nodes) override { globals.bakeNodes = std::move(nodes); }
    const ExcludedNodes& getSelectedNodes() const override { return globals.selectedNodes; }
    void setSelectedNodes(Stack<INode*> nodes) override { globals.selectedNodes = {std::move(nodes), true}; }

    /// In the order of their keys. Only from `beginPreparing` until a group is added or removed.
    ArrayView<GeometryGroup* const> getGroups() const { return groupList; }
    /// From `beginPreparing` to the commit: those that have changed since the last commit, or all of them after groups
    /// came or went.
    ArrayView<GeometryGroup* const> getEditedGroups() const { return allGroupsEdited ? groupList : editedGroups; }

    /// Changes whenever the environment is set.
    std::int64_t getEnvironmentRevision() const { return environmentRevision; }
    /// Changes with every commit that may have changed what shines or lets the environment in: groups that came, went
    /// or were built again, material sets given again that shine or let the environment in or did so before, and
    /// lights or portals that moved. Moving any other instance, or editing its materials, leaves it.
    std::int64_t getLightingRevision() const { return lightingRevision; }

    /// Rays find nothing from here to the next commit.
    void beginPreparing();

    /// Brings Embree up to date with the edits. False when the render was stopped first; the next call goes on.
    /// Builds every group again when Embree is to build them in another way.
    bool commit(const Workers& workers, Statistics& statistics, const EmbreeTopBuild& way);

    const Bbox& getBounds() const { return bounds; }

    /// The nearest hit between two distances along the ray.
    Optional<Hit> intersect(const Ray& ray, float from, float to, float time) const;

    /// Those since the last commit.
    std::int64_t getInstanceTests() const { return instanceTests; }

private:
    using GroupsByKey = std::map<std::int64_t, AutoPtr<GeometryGroup>>;

    struct Globals {
        CameraData camera;
        Sun sun;
        ColorOrMap environment;
        IMaterialSet volumeMaterial;
        ExcludedNodes bakeNodes;
        ExcludedNodes selectedNodes;
    };

    bool buildGroups(const Workers& workers, Statistics& statistics, bool all);
    void countPrimitives(GeometryGroup& group);
    /// All groups, or those edited.
    bool placeInstances(const Workers& workers, bool all);
    /// Whether the instances can be moved into the small scene of moved ones, leaving the large one as Embree built it.
    bool canPlaceApart(ArrayView<Instance* const> moved) const;
    bool placeApart(ArrayView<Instance* const> moved, const Workers& workers);
    /// Puts the instances of the small scene back into the large one, where they are now.
    void settleMoved();
    void commitSettled(const Workers& workers);
    bool commitMoved();
    /// Of every instance that Embree holds, with those that have moved where they are now.
    Bbox gatherBounds();
    /// Whether the bounds that the instances keep are those that Embree has put into the large scene.
    /// Keeps them by block of ids when they are.
    bool knowsEmbreeBounds(const Bbox& embreeBounds, const Workers& workers);
    const Instance* intersectApart(RTCRayHit& query) const;
    static void skipMovedAway(const RTCFilterFunctionNArguments* arguments);
    void attach(Instance& instance, const EmbreeGeometry& geometry);
    /// Into the engine's own structure, from the instances placed in Embree's scene.
    void indexInstances();
    void detach(Instance& instance);
    /// Waits until Embree has let go of what the last `clear` took from it.
    void finishRelease();

    const SharedPtr<EmbreeDevice> device;
    /// What the last `clear` took from Embree, which a worker lets go of while the application goes on.
    SharedPtr<ReleaseTask> release;

    /// Guards the groups and the lights while the scene is filled.
    mutable std::mutex mutex;
    GroupsByKey groups;
    /// The same, or none when they have changed. Every restart walks them several times, for which a tree is too slow.
    Stack<GeometryGroup*> groupList;
    GroupEdits edits;
    /// Taken from the edits, until a commit has prepared them.
    Stack<GeometryGroup*> editedGroups;
    bool allGroupsEdited = true;
    /// Of all groups.
    std::int64_t uniquePrimitives = 0;
    std::int64_t instancedPrimitives = 0;
    std::map<std::int64_t, AutoPtr<Abstract::LightShader>> lights;
    Stack<AutoPtr<Abstract::LightShader>> defaultLights;

    /// The key of every group and light, by its address. No two have the same.
    std::unordered_map<const void*, std::int64_t> keys;
    std::int64_t nextUnindexedKey = std::int64_t(std::numeric_limits<int>::max()) + 1;

    Stack<AutoPtr<Abstract::VolumeShader>> atmospherics;
    Globals globals;
    std::int64_t environmentRevision = 0;
    std::int64_t lightingRevision = 0;

    EmbreeScene embreeScene;
    /// That of the groups built, and of the scene of their instances.
    EmbreeBuild build;
    EmbreeTopBuild topBuild;
    Stack<const Instance*> instancesByEmbreeId;
    /// In place of Embree's structure over the instances, when the build asks for another.
    InstanceIndex ownIndex;
    /// Of the rays since the last commit.
    mutable std::atomic<std::int64_t> instanceTests = 0;
    Bbox bounds;
    bool committed = false;
    /// Whether Embree must commit its scene again: instances came or went, or the geometry of one was rebuilt.
    bool embreeSceneChanged = true;

    /// In an interactive render, the instances that have moved since Embree built `embreeScene` are placed anew in a
    /// small scene of their own, and rays skip their old places in the large one. Dragging a node then has Embree
    /// build a scene of a few instances, not one of all of them again. By their id in the small scene.
    EmbreeScene movedScene;
    Stack<Instance*> movedInstances;
    int movedCount = 0;
    bool movedSceneChanged = false;
    /// Those of the instances that rays meet in the large scene, while no instance moves into the small one or leaves
    /// it, so that a drag does not bound every instance again at each step.
    Optional<Bbox> settledBounds;
    /// While the bounds are known, those of each `BOUNDS_BLOCK` ids of the large scene, so that moving instances apart
    /// bounds again only the instances that share a block with them.
    Stack<Bbox> boundsOfBlocks;
    /// Whether the engine knows the bounds that Embree has given every instance of the large scene, and they make up
    /// its bounds. Only an interactive render asks.
    bool boundsKnown = false;
    /// Set once Embree has bounded an instance otherwise than the engine has; moved instances then stay in the large
    /// scene.
    bool boundsDiffer = false;
};

} // namespace Tamrix::Engine
