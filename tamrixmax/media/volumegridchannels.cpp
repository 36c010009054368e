#include "tamrixmax/media/volumegridchannels.h"

#include "tamrixmaxshared/volumegridshading.h"

#include <algorithm>
#include <cmath>

namespace Tamrix::VolumeGridChannels {

namespace {

constexpr float FIRST_ONLY = 1e-6f;
constexpr float SECOND_ONLY = 0.999999f;

bool takesPart(const VolumeGridDataAccessor::ChannelShading& channel) {
    return channel.enabled && (channel.tint.r > 0.f || channel.tint.g > 0.f || channel.tint.b > 0.f) &&
           channel.scale > 0.f;
}

} // namespace

Activity getActivity(const VolumeGridDataAccessor::ShadingSettings& settings) {
    Activity activity;
    activity.emission = takesPart(settings.emission);
    activity.absorption = takesPart(settings.absorption);
    activity.scattering = activity.absorption && takesPart(settings.scattering);
    return activity;
}

float getIntervalInGridFrames(const TimeValue a, const TimeValue b, const std::int32_t ticksPerGridFrame) {
    if (!(a < b)) {
        return 1.f;
    }
    return float(std::int64_t(b) - std::int64_t(a)) / float(std::max(ticksPerGridFrame, 1));
}

OpenVdbGridInfo::Geometry limitResolution(const OpenVdbGridInfo::Geometry& geometry) {
    constexpr double LIMIT = 2147483647.0;
    const auto resolution = geometry.resolution();
    const double cells = double(resolution[0]) * double(resolution[1]) * double(resolution[2]);
    if (cells <= LIMIT) {
        return geometry;
    }
    OpenVdbGridInfo::Geometry limited = geometry;
    const double coarsening = std::cbrt(cells / 2147483648.0);
    for (int axis = 0; axis < 3; ++axis) {
        const auto count = std::max<std::int64_t>(1, std::llround(double(resolution[axis]) / coarsening));
        limited.indexMinimum[axis] = 0;
        limited.indexMaximum[axis] = count;
        limited.voxelSize[axis] = (geometry.maximum[axis] - geometry.minimum[axis]) / float(count);
    }
    return limited;
}

Rgb evaluate(const VolumeGridDataAccessor::ChannelShading& channel, const bool active, const int gridIndex,
             const Sample& sample, const float temperatureScale) {
    // The activity is that of construction: a scattering channel without absorption had no grid loaded.
    if (!active) {
        return Rgb::BLACK;
    }
    Rgb value;
    if (channel.channel.kind == VolumeGridDataAccessor::Channel::GRID) {
        const float w = sample.blend;
        if (w < SECOND_ONLY) {
            value = value + sample.sampleFile(0, gridIndex) * (1.f - w);
        }
        if (w > FIRST_ONLY) {
            value = value + sample.sampleFile(1, gridIndex) * w;
        }
    } else {
        value = Rgb::WHITE;
    }
    return mapChannelValue(value, channel, temperatureScale) * channel.scale * channel.tint;
}

} // namespace Tamrix::VolumeGridChannels
