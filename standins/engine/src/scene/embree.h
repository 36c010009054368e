#pragma once

#include "tamrixlib/math/bbox.h"

#include <embree3/rtcore.h>
#include <memory>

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

/// Creates Embree's objects, on any thread, and turns its errors into exceptions.
class EmbreeDevice {
public:
    EmbreeDevice();

    EmbreeScene createScene() const;
    EmbreeGeometry createGeometry(RTCGeometryType type, int segmentCount) const;

    /// Builds the scene and answers its bounds, which are empty when it is.
    Bbox commit(const EmbreeScene& scene) const;

    /// For the calls that this thread has made.
    void throwIfFailed() const;

private:
    std::unique_ptr<RTCDeviceTy, EmbreeRelease> device;
};

} // namespace Tamrix::Engine
