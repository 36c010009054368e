#include "standins/engine/src/scene/embree.h"

#include "tamrixlib/common/exception.h"

namespace Tamrix::Engine {

#ifdef __SANITIZE_THREAD__
// The sanitizer cannot see how Embree hands work to threads of its own, so ours do all of it.
constexpr const char* DEVICE_OPTIONS = "threads=1";
#else
constexpr const char* DEVICE_OPTIONS = nullptr;
#endif

EmbreeDevice::EmbreeDevice() : device(rtcNewDevice(DEVICE_OPTIONS)) {
    throwIfFailed();
}

EmbreeScene EmbreeDevice::createScene() const {
    EmbreeScene scene(rtcNewScene(device.get()));
    throwIfFailed();
    rtcSetSceneFlags(scene.get(), RTC_SCENE_FLAG_ROBUST);
    return scene;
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
