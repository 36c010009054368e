#pragma once

// What a volume grid's medium takes of the object's shading settings: which channels take part, how long the motion
// interval is in frames of the sequence, how many voxels the marcher may have, and a channel's colour at a point.

#include "tamrixmaxshared/contract/volumegrid.h"

#include <engine/openvdb.h>

#include <functional>

namespace Tamrix::VolumeGridChannels {

/// The grid index of each channel in every file that the medium opens.
enum GridIndex : int { EMISSION = 0, ABSORPTION = 1, SCATTERING = 2 };

struct Activity {
    bool emission = false;
    bool scattering = false;
    bool absorption = false;

    bool any() const { return emission || scattering || absorption; }
};

/// A channel takes part when it is on and has some tint and scale; scattering only where absorption takes part too.
Activity getActivity(const VolumeGridDataAccessor::ShadingSettings& settings);

/// How many frames of the sequence the shutter spans, from shutter open a to close b, in ticks. A frame of the sequence
/// lasts at least a tick, however fast the sequence runs.
float getIntervalInGridFrames(TimeValue a, TimeValue b, std::int32_t ticksPerGridFrame);

/// The marcher's voxels: no more than 2^31 - 1 of them. A larger grid is coarsened evenly, its voxels grown to keep the
/// box.
OpenVdbGridInfo::Geometry limitResolution(const OpenVdbGridInfo::Geometry& geometry);

/// Where a channel's value is read: the blend towards the second file and a sampler of each file.
struct Sample {
    float blend = 0.f;
    /// Answers the value of a file's grid: the file (0 or 1) and the grid index.
    std::function<Rgb(int file, int gridIndex)> sampleFile;
};

/// The channel's colour at the sample, by its value, mode, scale and tint; 0 when the channel does not take part.
Rgb evaluate(const VolumeGridDataAccessor::ChannelShading& channel, bool active, int gridIndex, const Sample& sample,
             float temperatureScale);

} // namespace Tamrix::VolumeGridChannels
