#include "standins/engine/src/scene/embree.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/thread/task.h"

namespace Tamrix::Engine {

#ifdef __SANITIZE_THREAD__
// The sanitizer cannot see how Embree hands work to threads of its own, so ours do all of it.
constexpr const char* DEVICE_OPTIONS = "threads=1";
#else
constexpr const char* DEVICE_OPTIONS = nullptr;
#endif

namespace {

RTCBuildQuality getQuality(const EmbreeBuild& build) {
    return build.highQuality ? RTC_BUILD_QUALITY_HIGH : RTC_BUILD_QUALITY_MEDIUM;
}

bool isFast(const EmbreeTopBuild& build) {
    return build.interactive && !build.way.highQuality;
}

RTCBuildQuality getQuality(const EmbreeTopBuild& build) {
    return isFast(build) ? RTC_BUILD_QUALITY_LOW : getQuality(build.way);
}

void setFlags(const EmbreeScene& scene, const EmbreeBuild& build, const RTCSceneFlags extra,
              const RTCBuildQuality quality) {
    rtcSetSceneFlags(scene.get(), RTCSceneFlags((build.lowMemory ? RTC_SCENE_FLAG_COMPACT : RTC_SCENE_FLAG_NONE) |
                                                (build.precise ? RTC_SCENE_FLAG_ROBUST : RTC_SCENE_FLAG_NONE) | extra));
    rtcSetSceneBuildQuality(scene.get(), quality);
}

} // namespace

EmbreeDevice::EmbreeDevice() : device(rtcNewDevice(DEVICE_OPTIONS)) {
    throwIfFailed();
    rtcSetDeviceMemoryMonitorFunction(device.get(), &EmbreeDevice::countMemory, this);
}

bool EmbreeDevice::countMemory(void* const device, const ssize_t bytes, bool) {
    static_cast<EmbreeDevice*>(device)->memory.fetch_add(std::int64_t(bytes), std::memory_order_relaxed);
    return true;
}

namespace {

bool hasFinished(const WeakPtr<Task>& release) {
    const SharedPtr<Task> task = release.lock();
    return !task || task->isFinished();
}

} // namespace

void EmbreeDevice::addRelease(const SharedPtr<Task>& release) {
    const std::lock_guard lock(releaseMutex);
    releases.removeIf(hasFinished);
    releases.push(release);
}

void EmbreeDevice::awaitReleases() const {
    Stack<SharedPtr<Task>> pending;
    {
        const std::lock_guard lock(releaseMutex);
        for (const WeakPtr<Task>& release : releases) {
            if (SharedPtr<Task> task = release.lock()) {
                pending.push(std::move(task));
            }
        }
    }
    for (const SharedPtr<Task>& task : pending) {
        task->wait();
    }
    const std::lock_guard lock(releaseMutex);
    releases.removeIf(hasFinished);
}

EmbreeScene EmbreeDevice::createScene(const EmbreeBuild& build) const {
    EmbreeScene scene(rtcNewScene(device.get()));
    throwIfFailed();
    setBuild(scene, build);
    return scene;
}

std::int64_t EmbreeDevice::describeBuild(const EmbreeScene& scene, const EmbreeTopBuild& build) {
    return std::int64_t(rtcGetSceneFlags(scene.get())) + 256 * std::int64_t(getQuality(build));
}

void EmbreeDevice::setBuild(const EmbreeScene& scene, const EmbreeBuild& build) {
    // So that a ray may skip an instance of it, which costs nothing while no ray asks.
    setFlags(scene, build, RTC_SCENE_FLAG_CONTEXT_FILTER_FUNCTION, getQuality(build));
}

void EmbreeDevice::setBuild(const EmbreeScene& scene, const EmbreeTopBuild& build) {
    setFlags(scene, build.way, isFast(build) ? RTC_SCENE_FLAG_DYNAMIC : RTC_SCENE_FLAG_NONE, getQuality(build));
}

EmbreeGeometry EmbreeDevice::createGeometry(const RTCGeometryType type, const int segmentCount) const {
    EmbreeGeometry geometry(rtcNewGeometry(device.get(), type));
    if (!geometry) {
        throwIfFailed();
    }
    if (segmentCount > 0) {
        rtcSetGeometryTimeStepCount(geometry.get(), unsigned(segmentCount) + 1);
    }
    return geometry;
}

Bbox EmbreeDevice::commit(const EmbreeScene& scene) const {
    rtcCommitScene(scene.get());
    throwIfFailed();
    RTCBounds bounds;
    rtcGetSceneBounds(scene.get(), &bounds);
    return {Pos(bounds.lower_x, bounds.lower_y, bounds.lower_z), Pos(bounds.upper_x, bounds.upper_y, bounds.upper_z)};
}

void EmbreeDevice::throwIfFailed() const {
    const RTCError error = rtcGetDeviceError(device.get());
    if (error == RTC_ERROR_OUT_OF_MEMORY) {
        throw BadAlloc();
    }
    if (error != RTC_ERROR_NONE) {
        throw Exception(u"Embree failed with error " + toStr(error));
    }
}

} // namespace Tamrix::Engine
