#pragma once

// What the camera and the camera modifier both do to a render.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixmaxutils/framework/blockvalues.h"

#include <engine/camera.h>
#include <engine/propertyids.h>

namespace Tamrix {

class IMaxSettings;

/// Parameters that replace render settings while their switch is on.
struct OverrideGroup {
    static constexpr ParamID ALWAYS = -1;

    struct Row {
        ParamID param;
        PropertyId setting;
    };

    ParamID switchParam;
    std::vector<Row> rows;
};

/// Angles reach the settings in degrees.
void applyOverrideGroups(const BlockValues& values, ArrayView<const OverrideGroup> groups, IMaxSettings& settings);

/// Gives each sample of the track the value at its time of the shutter interval, and a static track the value at `t`.
void sampleOverShutter(AnimatedType<float>& track, const TimeValue t, const Interval& shutter, const auto& valueAt) {
    const int segments = track.getSegmentCount();
    for (int sample = 0; sample <= segments; ++sample) {
        const float share = segments > 0 ? float(sample) / float(segments) : 0.f;
        const float ticks = (1.f - share) * float(shutter.Start()) + share * float(shutter.End());
        track[sample] = valueAt(segments > 0 ? TimeValue(ticks) : t);
    }
}

float millimetersToUnits(float length);

/// The distance between an average adult's pupils, in millimetres.
inline constexpr float DEFAULT_EYE_SEPARATION = 63.f;

/// Where the directions of the two eyes meet.
enum class VrConvergence { AT_INFINITY = 0, AT_DISTANCE = 1, AT_FOCUS = 2 };

/// The ids under which a block holds its stereo settings.
struct StereoParams {
    ParamID eyeSeparation;
    ParamID frontOffset;
    ParamID convergenceSource;
    ParamID convergenceDistance;
};

constexpr bool allowsStereo(const ProjectionType projection) {
    return projection == ProjectionType::PERSPECTIVE || projection == ProjectionType::SPHERICAL ||
           projection == ProjectionType::CUBEMAP;
}

void enableStereo(const BlockValues& values, const StereoParams& ids, float focusDistance, CameraData& data);

} // namespace Tamrix
