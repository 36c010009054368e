#pragma once

#include "tamrixlib/math/bbox.h"

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"

#include <atomic>
#include <cstdint>
#include <embree3/rtcore.h>
#include <memory>
#include <mutex>

namespace Tamrix {
class Task;
}

namespace Tamrix::Engine {

struct EmbreeRelease {
    void operator()(RTCDevice device) const { rtcReleaseDevice(device); }
    void operator()(RTCScene scene) const { rtcReleaseScene(scene); }
    void operator()(RTCGeometry geometry) const { rtcReleaseGeometry(geometry); }
};

using EmbreeScene = std::unique_ptr<RTCSceneTy, EmbreeRelease>;
using EmbreeGeometry = std::unique_ptr<RTCGeometryTy, EmbreeRelease>;

/// The most motion segments that Embree takes.
inline constexpr int MAX_SEGMENT_COUNT = RTC_MAX_TIME_STEP_COUNT - 1;

/// How Embree builds the scenes: compact, with its slower builder of better trees, or with intersection tests that
/// miss no edge.
struct EmbreeBuild {
    bool lowMemory = false;
    bool highQuality = false;
    bool precise = true;
    /// The straight pieces of each segment of a flat strand.
    int hairSubdivisions = 4;
    /// What finds the instances that a ray meets: 0 a test of each, 1 the engine's own hierarchy, 2 Embree's.
    int structure = EMBREE_STRUCTURE;

    static constexpr int EMBREE_STRUCTURE = 2;

    bool operator==(const EmbreeBuild&) const = default;
};

/// How the scene of instances is built. An interactive render builds it again after every move, and fast rather than
/// well unless the settings ask for quality: it holds a node's instances, which are few beside their triangles.
struct EmbreeTopBuild {
    EmbreeBuild way;
    bool interactive = false;

    bool operator==(const EmbreeTopBuild&) const = default;
};

/// Creates Embree's objects, on any thread, and turns its errors into exceptions.
class EmbreeDevice {
public:
    EmbreeDevice();
    EmbreeDevice(const EmbreeDevice&) = delete;
    EmbreeDevice& operator=(const EmbreeDevice&) = delete;

    EmbreeScene createScene(const EmbreeBuild& build) const;
    /// For the scene's next commit. A scene of primitives lets a ray's filter skip the hits of one of its instances.
    static void setBuild(const EmbreeScene& scene, const EmbreeBuild& build);
    static void setBuild(const EmbreeScene& scene, const EmbreeTopBuild& build);
    /// The scene's flags as Embree reports them, plus 256 times the build quality.
    static std::int64_t describeBuild(const EmbreeScene& scene, const EmbreeTopBuild& build);
    EmbreeGeometry createGeometry(RTCGeometryType type, int segmentCount) const;

    /// Builds the scene and answers its bounds, which are empty when it is.
    Bbox commit(const EmbreeScene& scene) const;

    /// For the calls that this thread has made.
    void throwIfFailed() const;

    /// The bytes that Embree holds for all the scenes of the device.
    std::int64_t getMemory() const { return memory.load(std::memory_order_relaxed); }

    /// A task that lets go of a scene of the device on a worker while the application goes on, perhaps after the
    /// engine's scene that held it is gone, so that the device's memory can be read once it has finished.
    void addRelease(const SharedPtr<Task>& release);
    /// Until every release added has finished. A worker runs other tasks meanwhile.
    void awaitReleases() const;

private:
    static bool countMemory(void* device, ssize_t bytes, bool post);

    std::atomic<std::int64_t> memory = 0;
    mutable std::mutex releaseMutex;
    /// Those that may not have finished.
    mutable Stack<WeakPtr<Task>> releases;
    std::unique_ptr<RTCDeviceTy, EmbreeRelease> device;
};

} // namespace Tamrix::Engine
