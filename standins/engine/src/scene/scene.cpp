#include "standins/engine/src/scene/scene.h"

#include "standins/engine/src/render/workers.h"
#include "tamrixlib/thread/scheduler.h"

#include <engine/statistics.h>

#include <cstring>

namespace Tamrix::Engine {
namespace {

constexpr int NO_INDEX = -1;
constexpr int INSTANCES_PER_TASK = 256;
/// Of a large group, looked at together for those that are not placed.
constexpr int INSTANCES_PER_RUN = 16384;
/// The most instances that the small scene of moved ones holds before the large one is built again. Every ray meets
/// both scenes.
constexpr int MAX_MOVED_APART = 64;
/// The ids of the large scene whose bounds are kept together.
constexpr int BOUNDS_BLOCK = 64;

/// What a ray through the large scene carries, so that its filter can tell the old places of moved instances.
struct ApartContext {
    RTCIntersectContext embree;
    const Stack<const Instance*>* instancesById;
};

/// Embree refuses rays with larger coordinates.
constexpr float MAX_COORDINATE = 1e18f;

} // namespace

/// Lets go of an Embree scene on a worker. It keeps the device, whose count of memory Embree calls meanwhile, and
/// outlives the engine's scene if it has to.
class ReleaseTask final : public Task {
public:
    ReleaseTask(SharedPtr<EmbreeDevice> device, EmbreeScene scene)
        : device(std::move(device)), scene(std::move(scene)) {}

    SharedPtr<Task> run() override {
        scene.reset();
        return {};
    }

    /// Once the scene is gone, here when no worker has begun.
    void finish() {
        if (cancel()) {
            scene.reset();
        } else {
            wait();
        }
    }

private:
    const SharedPtr<EmbreeDevice> device;
    EmbreeScene scene;
};

Scene::Scene(SharedPtr<EmbreeDevice> device) : device(std::move(device)) {
    clear();
}

// What the last `clear` took from Embree goes on a worker meanwhile: a scene of a million instances takes a while to
// let go of, and nothing that comes after needs it gone but a count of the device's memory, which waits for it.
Scene::~Scene() = default;

void Scene::finishRelease() {
    if (release) {
        std::exchange(release, {})->finish();
    }
}

void Scene::beginParse() {
    atmospherics.clear();
    defaultLights.clear();
}

void Scene::clear() {
    // Embree lets go of the instances that it was given on a worker, while the groups go here and the application goes
    // on; the next commit waits for it, so that it counts only the memory that the new scene takes.
    finishRelease();
    if (embreeScene) {
        auto task = makeShared<ReleaseTask>(device, std::exchange(embreeScene, device->createScene(build)));
        device->addRelease(task);
        Scheduler::highPriorityInstance().submit(task);
        release = std::move(task);
    } else {
        embreeScene = device->createScene(build);
    }
    EmbreeDevice::setBuild(embreeScene, topBuild);
    embreeSceneChanged = true;
    instancesByEmbreeId.clear();
    movedScene = device->createScene(build);
    EmbreeDevice::setBuild(movedScene, topBuild);
    movedInstances.clear();
    movedCount = 0;
    movedSceneChanged = false;
    settledBounds.reset();
    boundsOfBlocks.clear();
    boundsKnown = false;
    boundsDiffer = false;
    bounds = Bbox(Pos::ZERO, Pos::ZERO);
    committed = false;

    beginParse();
    groupList.clear();
    editedGroups.clear();
    allGroupsEdited = true;
    uniquePrimitives = instancedPrimitives = 0;
    groups.clear();
    edits.take();
    lights.clear();
    keys.clear();
    globals = Globals();
    ++environmentRevision;
}

IGeometryGroup& Scene::getGeometryGroup(const int index) {
    const std::lock_guard lock(mutex);
    const std::int64_t key = index == NO_INDEX ? nextUnindexedKey++ : index;
    if (const auto known = groups.find(key); known != groups.end()) {
        return *known->second;
    }
    IGeometryGroup& group = *groups.emplace(key, makeAuto<GeometryGroup>(key, edits)).first->second;
    keys[&group] = key;
    groupList.clear();
    return group;
}

Abstract::LightShader& Scene::addLight(AutoPtr<Abstract::LightShader> light) {
    TAMRIX_CHECK(bool(light));
    const std::lock_guard lock(mutex);
    const std::int64_t key = nextUnindexedKey++;
    Abstract::LightShader& added = *lights.emplace(key, std::move(light)).first->second;
    keys[&added] = key;
    return added;
}

void Scene::addDefaultLight(AutoPtr<Abstract::LightShader> light) {
    TAMRIX_CHECK(bool(light));
    const std::lock_guard lock(mutex);
    defaultLights.push(std::move(light));
}

void Scene::addAtmospheric(AutoPtr<Abstract::VolumeShader> atmospheric) {
    TAMRIX_CHECK(bool(atmospheric));
    atmospherics.push(std::move(atmospheric));
}

bool Scene::contains(const void* object) const {
    const std::lock_guard lock(mutex);
    return keys.contains(object);
}

void Scene::remove(const void* object) {
    // These outlive the lock: destroying them runs the application's code.
    GroupsByKey::node_type group;
    decltype(lights)::node_type light;

    const std::lock_guard lock(mutex);
    if (const auto key = keys.extract(object)) {
        light = lights.extract(key.mapped());
        group = groups.extract(key.mapped());
    }
    if (group) {
        edits.forget(*group.mapped());
        editedGroups.removeIf([&](const GeometryGroup* edited) { return edited == group.mapped().get(); });
        uniquePrimitives -= group.mapped()->countedPrimitives;
        instancedPrimitives -= group.mapped()->countedInstancedPrimitives;
        groupList.clear();
        for (const AutoPtr<Instance>& instance : group.mapped()->getInstances()) {
            detach(*instance);
        }
    }
}

Stack<IGeometryGroup*> Scene::getGeometryGroups() const {
    const std::lock_guard lock(mutex);
    Stack<IGeometryGroup*> result;
    for (const auto& [key, group] : groups) {
        result.push(group.get());
    }
    return result;
}

Stack<Abstract::LightShader*> Scene::getLights() const {
    const std::lock_guard lock(mutex);
    Stack<Abstract::LightShader*> result;
    for (const auto& [key, light] : lights) {
        result.push(light.get());
    }
    for (const AutoPtr<Abstract::LightShader>& light : defaultLights) {
        result.push(light.get());
    }
    return result;
}

Stack<Abstract::VolumeShader*> Scene::getAtmospherics() const {
    Stack<Abstract::VolumeShader*> result;
    for (const AutoPtr<Abstract::VolumeShader>& atmospheric : atmospherics) {
        result.push(atmospheric.get());
    }
    return result;
}

void Scene::setEnvironment(ColorOrMap environment) {
    globals.environment = std::move(environment);
    ++environmentRevision;
}

void Scene::beginPreparing() {
    committed = false;
    if (groupList.isEmpty()) {
        ++lightingRevision;
        groupList.reserve(int(groups.size()));
        for (const auto& [key, group] : groups) {
            groupList.push(group.get());
        }
        allGroupsEdited = true;
    }
    // Those of an earlier commit that was stopped stay.
    editedGroups.pushAll(edits.take().view());
}

bool Scene::commit(const Workers& workers, Statistics& statistics, const EmbreeTopBuild& way) {
    finishRelease();
    const bool rebuild = way.way != build;
    if (way != topBuild) {
        build = way.way;
        topBuild = way;
        EmbreeDevice::setBuild(embreeScene, topBuild);
        EmbreeDevice::setBuild(movedScene, topBuild);
        embreeSceneChanged = true;
    }
    // Displacing has edited groups too.
    editedGroups.pushAll(edits.take().view());
    if (!buildGroups(workers, statistics, rebuild) || !placeInstances(workers, rebuild)) {
        return false;
    }
    for (GeometryGroup* group : getEditedGroups()) {
        group->notePrepared();
    }
    editedGroups.clear();
    allGroupsEdited = false;
    // Embree visits every instance even when none has changed, which a scene of many nodes would feel after each edit
    // of a material.
    if (embreeSceneChanged) {
        commitSettled(workers);
    }
    if (movedSceneChanged && !commitMoved()) {
        // Embree bounds these instances in another way than the engine thinks, so the large scene is built whole.
        boundsDiffer = true;
        settleMoved();
        commitSettled(workers);
    }
    if (movedCount > 0) {
        const Bbox box = gatherBounds();
        bounds = box.isEmpty() ? Bbox(Pos::ZERO, Pos::ZERO) : box;
    }
    instanceTests = 0;
    statistics.set(StatCounter::ACCELERATION_NODES,
                   build.structure == EmbreeBuild::EMBREE_STRUCTURE ? 0 : ownIndex.getNodeCount());
    // Other scenes of the device may still be letting go of what they held.
    device->awaitReleases();
    statistics.set(StatCounter::ACCELERATION_MEMORY, device->getMemory());
    statistics.set(StatCounter::ACCELERATION_BUILD, EmbreeDevice::describeBuild(embreeScene, topBuild));
    statistics.set(StatCounter::MOVED_APART, movedCount);
    committed = true;
    return true;
}

void Scene::commitSettled(const Workers& workers) {
    const Bbox box = device->commit(embreeScene);
    bounds = box.isEmpty() ? Bbox(Pos::ZERO, Pos::ZERO) : box;
    // Only an interactive render places moved instances apart, and a change of build commits this scene again.
    boundsKnown = !boundsDiffer && topBuild.interactive && build.structure == EmbreeBuild::EMBREE_STRUCTURE &&
                  knowsEmbreeBounds(box, workers);
    if (!boundsKnown) {
        boundsOfBlocks.clear();
    }
    embreeSceneChanged = false;
    settledBounds.reset();
    if (build.structure != EmbreeBuild::EMBREE_STRUCTURE) {
        indexInstances();
    } else {
        ownIndex.clear();
    }
}

/// False when Embree's bounds of the small scene are not those that the engine has worked out for its instances.
bool Scene::commitMoved() {
    movedSceneChanged = false;
    if (movedCount == 0) {
        return true;
    }
    const Bbox box = device->commit(movedScene);
    Bbox ours;
    for (const Instance* instance : movedInstances) {
        if (instance) {
            ours.extend(*instance->getEmbreeBounds());
        }
    }
    return ours == box;
}

bool Scene::knowsEmbreeBounds(const Bbox& embreeBounds, const Workers& workers) {
    boundsOfBlocks.clear();
    boundsOfBlocks.resize((instancesByEmbreeId.size() + BOUNDS_BLOCK - 1) / BOUNDS_BLOCK);
    std::atomic<bool> unknown = false;
    const auto boundBlock = [&](const std::int64_t block) {
        const int end = std::min(int(block + 1) * BOUNDS_BLOCK, instancesByEmbreeId.size());
        for (int id = int(block) * BOUNDS_BLOCK; id < end; ++id) {
            if (const Instance* instance = instancesByEmbreeId[id]) {
                const Optional<Bbox> box = instance->getEmbreeBounds();
                if (!box) {
                    unknown.store(true, std::memory_order_relaxed);
                    return;
                }
                boundsOfBlocks[int(block)].extend(*box);
            }
        }
    };
    // A render stopped meanwhile leaves them unknown, which only costs its next move a larger build.
    if (!workers.forEach(boundsOfBlocks.size(), INSTANCES_PER_TASK / BOUNDS_BLOCK, boundBlock) ||
        unknown.load(std::memory_order_relaxed)) {
        boundsOfBlocks.clear();
        return false;
    }
    Bbox ours;
    for (const Bbox& block : boundsOfBlocks) {
        ours.extend(block);
    }
    if (ours != embreeBounds) {
        boundsOfBlocks.clear();
        return false;
    }
    return true;
}

Bbox Scene::gatherBounds() {
    // Those of the large scene are where Embree placed them, as every instance is placed by now; the old places of
    // moved ones are skipped.
    if (!settledBounds) {
        // Instances move apart only while the bounds of every block are known.
        Stack<int> blocksMovedFrom;
        for (const Instance* instance : movedInstances) {
            if (instance) {
                blocksMovedFrom.push(int(instance->embreeId) / BOUNDS_BLOCK);
            }
        }
        std::ranges::sort(blocksMovedFrom);
        Bbox settled;
        for (int block = 0, next = 0; block < boundsOfBlocks.size(); ++block) {
            if (next == blocksMovedFrom.size() || blocksMovedFrom[next] != block) {
                settled.extend(boundsOfBlocks[block]);
                continue;
            }
            while (next < blocksMovedFrom.size() && blocksMovedFrom[next] == block) {
                ++next;
            }
            const int end = std::min((block + 1) * BOUNDS_BLOCK, instancesByEmbreeId.size());
            for (int id = block * BOUNDS_BLOCK; id < end; ++id) {
                const Instance* instance = instancesByEmbreeId[id];
                if (instance && instance->movedId == Instance::DETACHED) {
                    if (const Optional<Bbox> placed = instance->getEmbreeBounds()) {
                        settled.extend(*placed);
                    }
                }
            }
        }
        settledBounds = settled;
    }
    Bbox box = *settledBounds;
    for (const Instance* instance : movedInstances) {
        if (instance) {
            box.extend(*instance->getEmbreeBounds());
        }
    }
    return box;
}

void Scene::countPrimitives(GeometryGroup& group) {
    const int primitives = group.getPrimitiveCount();
    const std::int64_t instanced = std::int64_t(primitives) * group.getInstanceCount();
    uniquePrimitives += primitives - std::exchange(group.countedPrimitives, primitives);
    instancedPrimitives += instanced - std::exchange(group.countedInstancedPrimitives, instanced);
}

bool Scene::buildGroups(const Workers& workers, Statistics& statistics, const bool all) {
    // Every other group is built and counted as it is.
    Stack<GeometryGroup*> edited;
    const ArrayView<GeometryGroup* const> looked = all ? getGroups() : getEditedGroups();
    for (GeometryGroup* group : looked) {
        if (all || !group->isBuilt()) {
            edited.push(group);
        }
        countPrimitives(*group);
    }
    statistics.set(StatCounter::UNIQUE_PRIMITIVES, uniquePrimitives);
    statistics.set(StatCounter::INSTANCED_PRIMITIVES, instancedPrimitives);
    embreeSceneChanged |= !edited.isEmpty();
    if (!edited.isEmpty()) {
        ++lightingRevision;
    }

    return workers.forEach(edited.size(), 1, [&](const std::int64_t i) {
        edited[i]->build(*device, build);
        statistics.add(StatCounter::BUILT_GROUPS, 1);
    });
}

namespace {

/// Of some instances, those that Embree has not been given as they are now, written from `out` on, in their order.
struct Unplaced {
    bool relit = false;
    bool held = false;

    Instance** look(const ArrayView<const AutoPtr<Instance>> instances, Instance** out) {
        for (const AutoPtr<Instance>& instance : instances) {
            if (!instance->isPlaced()) {
                *out++ = instance.get();
                relit = relit || instance->hasLightMaterial() || instance->hasPortalMaterial();
                held = held || instance->embreeId != Instance::DETACHED;
            }
        }
        return out;
    }
};

} // namespace

bool Scene::placeInstances(const Workers& workers, const bool all) {
    Stack<GeometryGroup*> touched;
    bool relit = false;
    for (GeometryGroup* group : all ? getGroups() : getEditedGroups()) {
        relit = group->takeLightingEdit() || relit;
        if (group->hasUnplacedInstances()) {
            touched.push(group);
        }
    }
    // A large group is looked at on the workers, a run of instances each, which writes those that are not placed from
    // where its run begins; the gaps that placed ones leave are closed up afterwards.
    Stack<Instance*> moved;
    Unplaced unplaced;
    for (const GeometryGroup* group : touched) {
        const ArrayView<const AutoPtr<Instance>> instances = group->getInstances();
        const int count = int(instances.size());
        const int first = moved.size();
        if (count <= INSTANCES_PER_RUN) {
            int kept = 0;
            moved.appendBuilt(count,
                              [&](Instance** const place) { kept = int(unplaced.look(instances, place) - place); });
            moved.truncate(first + kept);
            continue;
        }
        Stack<Unplaced> runs((count + INSTANCES_PER_RUN - 1) / INSTANCES_PER_RUN);
        Stack<int> ends(runs.size(), 0);
        bool looked = false;
        moved.appendBuilt(count, [&](Instance** const place) {
            looked = workers.forEach(runs.size(), 1, [&](const std::int64_t run) {
                const int begin = int(run) * INSTANCES_PER_RUN;
                const int length = std::min(INSTANCES_PER_RUN, count - begin);
                ends[int(run)] = int(runs[int(run)].look(instances.subView(begin, length), place + begin) - place);
            });
        });
        if (!looked) {
            // The groups' edits of lighting have been taken.
            if (relit) {
                ++lightingRevision;
            }
            return false;
        }
        int end = first;
        for (int run = 0; run < runs.size(); ++run) {
            const int begin = first + run * INSTANCES_PER_RUN;
            const int length = first + ends[run] - begin;
            if (begin != end) {
                std::memmove(&moved[end], &moved[begin], sizeof(Instance*) * std::size_t(length));
            }
            end += length;
            unplaced.relit = unplaced.relit || runs[run].relit;
            unplaced.held = unplaced.held || runs[run].held;
        }
        moved.truncate(end);
    }
    const bool held = unplaced.held;
    if (relit || unplaced.relit) {
        ++lightingRevision;
    }
    if (canPlaceApart(moved)) {
        if (!placeApart(moved, workers)) {
            return false;
        }
        for (GeometryGroup* group : touched) {
            group->notePlaced();
        }
        return true;
    }
    // The large scene is built again anyway, or has to be.
    if (movedCount > 0 && (embreeSceneChanged || !moved.isEmpty())) {
        settleMoved();
    }
    // Embree gives the new ones the lowest free ids, so that the list by id grows at most by their count: once, rather
    // than step by step while a million are attached.
    const int idsNeeded = instancesByEmbreeId.size() + moved.size();
    if (idsNeeded > instancesByEmbreeId.capacity()) {
        instancesByEmbreeId.reserve(std::max(idsNeeded, instancesByEmbreeId.capacity() * 3 / 2));
    }
    // An instance that Embree holds already is moved where it is, which keeps its id; only the others are made anew.
    Stack<EmbreeGeometry> geometries(moved.size());
    Stack<char> updated(moved.size(), 0);
    const auto place = [&](const std::int64_t i) {
        Instance& instance = *moved[i];
        const RTCGeometry geometry =
            instance.embreeId == Instance::DETACHED ? nullptr : rtcGetGeometry(embreeScene.get(), instance.embreeId);
        updated[i] = geometry && instance.updateEmbreeInstance(geometry);
        if (!updated[i]) {
            geometries[i] = instance.createEmbreePlacement(*device);
        }
    };
    // In order and on one thread, so that the ids, which decide between coinciding surfaces, are the same every time.
    // The group is given here too: the workers would all count references to the same scene.
    const auto attachInOrder = [&](const std::int64_t i) {
        Instance& instance = *moved[i];
        if (updated[i]) {
            embreeSceneChanged = true;
        } else {
            detach(instance);
            if (EmbreeGeometry geometry = std::move(geometries[i])) {
                instance.showGroup(geometry.get());
                attach(instance, geometry);
            }
        }
        instance.setPlaced(true);
    };
    // Workers look instances up in the large scene while none is attached or detached; new ones are attached as the
    // workers make them.
    if (held) {
        if (!workers.forEach(moved.size(), INSTANCES_PER_TASK, place)) {
            return false;
        }
        for (int i = 0; i < moved.size(); ++i) {
            attachInOrder(i);
        }
    } else if (!workers.forEachInOrder(moved.size(), INSTANCES_PER_TASK, place, attachInOrder)) {
        return false;
    }
    for (GeometryGroup* group : touched) {
        group->notePlaced();
    }
    return true;
}

bool Scene::canPlaceApart(const ArrayView<Instance* const> moved) const {
    if (moved.isEmpty() || !topBuild.interactive || build.structure != EmbreeBuild::EMBREE_STRUCTURE ||
        embreeSceneChanged || !boundsKnown) {
        return false;
    }
    int newcomers = 0;
    for (const Instance* instance : moved) {
        // One in the small scene was placed in the large one without motion too.
        if (instance->embreeId == Instance::DETACHED || !instance->hasEmbreeBounds() || instance->isMoving() ||
            !instance->canBeHit()) {
            return false;
        }
        newcomers += instance->movedId == Instance::DETACHED ? 1 : 0;
    }
    return movedCount + newcomers <= MAX_MOVED_APART;
}

bool Scene::placeApart(const ArrayView<Instance* const> moved, const Workers& workers) {
    Stack<EmbreeGeometry> geometries(moved.size());
    const auto place = [&](const std::int64_t i) {
        const Instance& instance = *moved[i];
        if (instance.movedId == Instance::DETACHED) {
            geometries[i] = instance.createEmbreeInstance(*device);
        } else {
            const bool updated = instance.updateEmbreeInstance(rtcGetGeometry(movedScene.get(), instance.movedId));
            TAMRIX_CHECK(updated);
        }
    };
    if (!workers.forEach(moved.size(), INSTANCES_PER_TASK, place)) {
        return false;
    }
    for (int i = 0; i < moved.size(); ++i) {
        if (geometries[i]) {
            const unsigned id = rtcAttachGeometry(movedScene.get(), geometries[i].get());
            if (id == Instance::DETACHED) {
                device->throwIfFailed();
            }
            moved[i]->movedId = id;
            movedInstances.resize(std::max(movedInstances.size(), int(id) + 1));
            movedInstances[int(id)] = moved[i];
            ++movedCount;
            settledBounds.reset();
        }
        moved[i]->setPlaced(true);
    }
    movedSceneChanged = true;
    return true;
}

void Scene::settleMoved() {
    for (Instance* instance : std::exchange(movedInstances, {})) {
        if (!instance) {
            continue;
        }
        rtcDetachGeometry(movedScene.get(), std::exchange(instance->movedId, Instance::DETACHED));
        // One that has moved again since is placed with the others that have.
        instance->updateEmbreeInstance(rtcGetGeometry(embreeScene.get(), instance->embreeId));
        embreeSceneChanged = true;
    }
    movedCount = 0;
    movedSceneChanged = false;
    settledBounds.reset();
}

void Scene::indexInstances() {
    Stack<InstanceIndex::Placed> placed;
    for (unsigned id = 0; id < unsigned(instancesByEmbreeId.size()); ++id) {
        if (const Instance* const instance = instancesByEmbreeId[int(id)]; instance && instance->embreeId == id) {
            placed.push({instance, rtcGetGeometry(embreeScene.get(), id)});
        }
    }
    ownIndex.build(InstanceIndex::Kind(build.structure), *device, build, placed);
}

void Scene::attach(Instance& instance, const EmbreeGeometry& geometry) {
    embreeSceneChanged = true;
    instance.embreeId = rtcAttachGeometry(embreeScene.get(), geometry.get());
    if (instance.embreeId == Instance::DETACHED) {
        device->throwIfFailed();
    }
    const int count = std::max(instancesByEmbreeId.size(), int(instance.embreeId) + 1);
    instancesByEmbreeId.resize(count);
    instancesByEmbreeId[instance.embreeId] = &instance;
}

void Scene::detach(Instance& instance) {
    if (instance.embreeId != Instance::DETACHED) {
        embreeSceneChanged = true;
        // The instance may go before its id is given again.
        instancesByEmbreeId[instance.embreeId] = nullptr;
        rtcDetachGeometry(embreeScene.get(), std::exchange(instance.embreeId, Instance::DETACHED));
    }
    if (instance.movedId != Instance::DETACHED) {
        movedSceneChanged = true;
        movedInstances[instance.movedId] = nullptr;
        --movedCount;
        settledBounds.reset();
        rtcDetachGeometry(movedScene.get(), std::exchange(instance.movedId, Instance::DETACHED));
    }
}

void Scene::skipMovedAway(const RTCFilterFunctionNArguments* const arguments) {
    const auto& context = *reinterpret_cast<const ApartContext*>(arguments->context);
    for (unsigned i = 0; i < arguments->N; ++i) {
        const unsigned id = RTCHitN_instID(arguments->hit, arguments->N, i, 0);
        if (arguments->valid[i] != 0 && (*context.instancesById)[int(id)]->movedId != Instance::DETACHED) {
            arguments->valid[i] = 0;
        }
    }
}

/// The nearest of the hits in the large scene, skipping the old places of moved instances, and in the small one.
const Instance* Scene::intersectApart(RTCRayHit& query) const {
    // Few rays meet an old place, so only those look again with a filter, which Embree would call for every candidate.
    const RTCRayHit unfiltered = query;
    RTCIntersectContext plain;
    rtcInitIntersectContext(&plain);
    rtcIntersect1(embreeScene.get(), &plain, &query);
    if (query.hit.geomID != RTC_INVALID_GEOMETRY_ID &&
        instancesByEmbreeId[int(query.hit.instID[0])]->movedId != Instance::DETACHED) {
        query = unfiltered;
        ApartContext context;
        rtcInitIntersectContext(&context.embree);
        context.embree.filter = &Scene::skipMovedAway;
        context.instancesById = &instancesByEmbreeId;
        rtcIntersect1(embreeScene.get(), &context.embree, &query);
    }

    RTCRayHit moved = query;
    moved.hit.geomID = moved.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(movedScene.get(), &plain, &moved);
    if (moved.hit.geomID != RTC_INVALID_GEOMETRY_ID) {
        query = moved;
        return movedInstances[int(query.hit.instID[0])];
    }
    return query.hit.geomID == RTC_INVALID_GEOMETRY_ID ? nullptr : instancesByEmbreeId[int(query.hit.instID[0])];
}

Optional<Hit> Scene::intersect(const Ray& ray, const float from, const float to, const float time) const {
    const auto& [origin, direction] = ray;
    const float magnitude = std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z) + lengthSquared(direction);
    if (!committed || !(from <= to) || !(magnitude < MAX_COORDINATE)) {
        return {};
    }
    RTCRayHit query = {};
    query.ray = {origin.x, origin.y, origin.z, from, direction.x, direction.y, direction.z, time, to, ~0u, 0, 0};
    query.hit.geomID = query.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    const Instance* instance = nullptr;
    if (build.structure == EmbreeBuild::EMBREE_STRUCTURE && movedCount > 0) {
        instance = intersectApart(query);
    } else if (build.structure == EmbreeBuild::EMBREE_STRUCTURE) {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        rtcIntersect1(embreeScene.get(), &context, &query);
        if (query.hit.geomID != RTC_INVALID_GEOMETRY_ID) {
            instance = instancesByEmbreeId[query.hit.instID[0]];
        }
    } else {
        std::int64_t tests = 0;
        instance = ownIndex.intersect(query, tests);
        instanceTests += tests;
    }
    if (!instance) {
        return {};
    }

    Hit hit = {instance, int(query.hit.primID), nullptr, Vector2(query.hit.u, query.hit.v), query.ray.tfar, {}, {}};
    const GeometryGroup& group = hit.instance->getGeometry();
    if (Shape(query.hit.geomID) == Shape::FACET) {
        hit.facet = &group.getDisplacedMesh().facets[hit.primitive];
        hit.primitive = hit.facet->triangle;
    } else if (Shape(query.hit.geomID) == Shape::SPHERE) {
        hit.primitive += int(group.getTriangles().size());
    } else if (Shape(query.hit.geomID) == Shape::FRACTAL) {
        hit.primitive += group.getFirstFractal();
        hit.fractalNormal = Dir(query.hit.Ng_x, query.hit.Ng_y, query.hit.Ng_z);
    } else if (Shape(query.hit.geomID) == Shape::STRAND || Shape(query.hit.geomID) == Shape::FLAT_STRAND) {
        std::tie(hit.primitive, hit.strandSegment) =
            group.findStrandSegment(Shape(query.hit.geomID) == Shape::FLAT_STRAND, query.hit.primID);
        if (hit.strandSegment.strand < 0) {
            return {};
        }
    }
    return hit;
}

} // namespace Tamrix::Engine
