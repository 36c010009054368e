#pragma once

// Between the ways in which photographers and film makers state one thing.

#include "tamrixlib/math/scalar.h"
#include "tamrixmaxshared/contract/camera.h"

#include <host/animation.h>

namespace Tamrix {

/// The angle under which a width is seen from a distance: a sensor from its lens, or the view from the camera.
inline float angleOfView(const float width, const float distance) {
    return 2.f * std::atan(width / (2.f * distance));
}

inline float widthOfView(const float angle, const float distance) {
    return 2.f * distance * std::tan(angle / 2.f);
}

inline float focalLengthFor(const float fov, const float sensorWidth) {
    return sensorWidth / widthOfView(fov, 1.f);
}

/// The parameters that all state the time for which the shutter is open.
inline constexpr ParamID SHUTTER_PARAMS[] = {CameraParam::SHUTTER_SPEED, CameraParam::SHUTTER_ANGLE,
                                             CameraParam::MBLUR_DURATION};

/// What the shutter angle or the duration counts in one second.
inline float shutterUnitsPerSecond(const ParamID id) {
    return float(GetFrameRate()) * (id == CameraParam::SHUTTER_ANGLE ? 2.f * PI : 1.f);
}

inline float shutterToSeconds(const ParamID id, const float value) {
    return id == CameraParam::SHUTTER_SPEED ? 1.f / value : value / shutterUnitsPerSecond(id);
}

inline float secondsToShutter(const ParamID id, const float seconds) {
    return id == CameraParam::SHUTTER_SPEED ? 1.f / seconds : seconds * shutterUnitsPerSecond(id);
}

} // namespace Tamrix
