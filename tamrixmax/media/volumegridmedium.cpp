#include "tamrixmax/media/volumegridmedium.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/maxapi/surfaceshadecontext.h"
#include "tamrixmax/media/gridcolours.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/volumegridshading.h"

#include <engine/voxelmedium.h>
#include <host/material.h>
#include <host/node.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Tamrix {
namespace {

using Settings = VolumeGridDataAccessor::ShadingSettings;
using Shading = VolumeGridDataAccessor::ChannelShading;
using namespace VolumeGridChannels;

constexpr int ONLY_CONSTANT_CODE = 70;
constexpr int NO_VELOCITY_CODE = 71;
/// At most so many stretches of the shutter between the grids that a scene file keeps of a grid that flows.
constexpr int MOST_GRID_SEGMENTS = 16;
constexpr const char16_t* SELECT_LABEL = u"Select node";

enum MotionBlurMode : std::int32_t { NONE = 0, SIMPLE = 1, VELOCITY = 2 };

enum Flag : int { SINGLE_BOUNCE = 2, ABSORBS = 4, SCATTERS = 8, EMITS = 16 };

void warn(INode* const node, const int code, const String& text) {
    reportNodeWarning(node, code, text + (node ? String(node->GetName()) : String()), SELECT_LABEL);
}

/// The file's frame seen from the object's, where (x, y, z) of the file is (x, -z, y).
Pos unflip(const Pos& p) {
    return {p.x, p.z, -p.y};
}

} // namespace

/// What a channel reads at one point.
struct VolumeGridMedium::SampleContext {
    float blend = 0.f;
    Pos p0;
    Pos p1;
    Pos p2;
    std::int32_t interpolation = 0;
    MutablePositionShadeContext* shade = nullptr;
};

VolumeGridMedium::VolumeGridMedium(INode* const node, const AnimatedType<AffineTm>& nodeTransform,
                                   const RenderParams& params, VolumeGridDataAccessor& accessor)
    : params(params) {
    const TimeValue t = params.time;
    settings = accessor.getShadingSettings(t);

    TimeValue a = t;
    TimeValue b = t;
    if (params.motionBlur.useGeometry && settings.motionBlurMode != NONE) {
        a = params.shutterOpen;
        b = params.shutterClose;
    }
    motionInterval = a < b;
    fileData = accessor.getFileData(TimeValue((std::int64_t(a) + std::int64_t(b)) / 2));
    if (!fileData.valid) {
        if (!fileData.failure.isEmpty()) {
            throw OpenVdbException(fileData.failure);
        }
        return;
    }
    const float f = motionInterval ? getIntervalInGridFrames(a, b, settings.ticksPerSequenceFrame) : 1.f;

    activity = VolumeGridChannels::getActivity(settings);
    if (!activity.any()) {
        return;
    }

    Stack<String> names;
    bool anyGrid = false;
    const auto addName = [&](const Shading& channel, const bool active) {
        const bool fromFile = active && channel.channel.kind == VolumeGridDataAccessor::Channel::GRID;
        names.push(fromFile ? channel.channel.name : String());
        anyGrid |= fromFile;
    };
    addName(settings.emission, activity.emission);
    addName(settings.absorption, activity.absorption);
    addName(settings.scattering, activity.scattering);
    if (!anyGrid) {
        warn(node, ONLY_CONSTANT_CODE,
             u"Only constant grids are selected for rendering a given volume grid. Unable to determine size of the "
             u"grid, please select at least one grid from a file.\nOffending scene node : ");
        return;
    }

    Stack<OpenVdbGridInfo> collected;
    const auto collect = [&](const OpenVdbFile& file) {
        for (const OpenVdbGridInfo& info : file.getLoadedGrids()) {
            collected.push(info);
        }
    };
    const float blend = fileData.blend;
    if (fileData.readsFirst()) {
        file1 = std::make_shared<OpenVdbFile>(fileData.first, names, settings.cachingToken);
        offset1 = -blend / f;
        collect(*file1);
    }
    if (fileData.readsSecond()) {
        file2 = std::make_shared<OpenVdbFile>(fileData.second, names, settings.cachingToken);
        offset2 = (1.f - blend) / f;
        collect(*file2);
    }
    if (collected.isEmpty()) {
        return;
    }

    if (settings.motionBlurMode == VELOCITY) {
        if (settings.velocityChannel.isEmpty()) {
            warn(node, NO_VELOCITY_CODE,
                 u"No velocity grid was selected for velocity based interpolation/motion blur. Falling back to simple "
                 u"interpolation mode.\nOffending scene node : ");
            settings.motionBlurMode = SIMPLE;
        } else {
            intervalInGridFrames = f;
            Stack<String> velocityName;
            velocityName.push(settings.velocityChannel);
            velocityFile = std::make_unique<OpenVdbFile>(blend > 0.5f ? fileData.second : fileData.first, velocityName,
                                                         settings.cachingToken);
            collect(*velocityFile);
        }
    }

    directionality = settings.directionality;
    flags = (settings.singleBounce ? SINGLE_BOUNCE : 0) | (activity.absorption ? ABSORBS : 0) |
            (activity.scattering ? SCATTERS : 0) | (activity.emission ? EMITS : 0);

    OpenVdbGridInfo::Geometry geometry =
        computeCombinedGridGeometry(ArrayView<const OpenVdbGridInfo>(collected.data(), collected.size()));
    if (settings.flipFrame) {
        geometry.flipFrameYZ();
    }
    if (geometry.isEmpty()) {
        return;
    }
    geometry = limitResolution(geometry);
    const auto resolution = geometry.resolution();

    gridToObject = AffineTm::translation(Dir(geometry.minimum)) * AffineTm::scale(geometry.voxelSize);
    const AffineTm objectToGrid = gridToObject.inverse();
    AnimatedType<AffineTm> worldToGrid = nodeTransform;
    voxelLengths.setSegmentCount(nodeTransform.getSegmentCount());
    for (int i = 0; i <= nodeTransform.getSegmentCount(); ++i) {
        const AffineTm& sample = nodeTransform[i];
        worldToGrid[i] = objectToGrid * sample.inverse();
        voxelLengths[i] = length(sample.getLinear() * Dir(0.f, 0.f, geometry.voxelSize.z));
    }
    marcher = std::make_unique<GridMarcher>(std::move(worldToGrid), int(resolution[0]), int(resolution[1]),
                                            int(resolution[2]), activity.emission);
    boundsMinimum = geometry.minimum;
    boundsMaximum = geometry.maximum;

    for (Shading* channel : {&settings.emission, &settings.scattering, &settings.absorption}) {
        if (channel->texmap) {
            channel->mapAdapter =
                makeShared<VolumeGridMap>(params, node, channel->texmap, channel == &settings.absorption);
        }
    }
}

Pos VolumeGridMedium::toFile(const Pos& gridPosition) const {
    const Pos p = gridToObject * gridPosition;
    return settings.flipFrame ? unflip(p) : p;
}

Rgb VolumeGridMedium::evaluateChannel(const Shading& channel, const bool active, const int gridIndex,
                                      const SampleContext& context) const {
    // A channel that takes no part is black, whatever its grid or its map.
    if (!active) {
        return Rgb::BLACK;
    }
    Sample sample;
    sample.blend = context.blend;
    sample.sampleFile = [&](const int file, const int index) {
        const OpenVdbFile* const opened = file == 0 ? file1.get() : file2.get();
        if (!opened) {
            return Rgb::BLACK;
        }
        return opened->sampleGrid(index, file == 0 ? context.p1 : context.p2, context.interpolation);
    };
    Rgb result = VolumeGridChannels::evaluate(channel, active, gridIndex, sample, settings.temperatureScale);
    if (active && channel.mapAdapter && context.shade) {
        // Only the medium fills a channel's adapter, and always with its own map.
        const auto& map = static_cast<const VolumeGridMap&>(*channel.mapAdapter);
        MutablePositionShadeContext& shade = *context.shade;
        shade.objectPosition = toPoint3(context.p0);
        shade.worldPosition = toPoint3(shade.objectToWorld * context.p0);
        Rgb color = toRgb(map.getTexmap()->EvalColor(shade));
        if (map.complementHue) {
            color = complementHue(color);
        }
        result = result * color;
    }
    return result;
}

MediumSample VolumeGridMedium::sample(const Pos& gridPosition, const float factor, const float time,
                                      const std::int32_t interpolation, MutablePositionShadeContext& shade) const {
    SampleContext context;
    context.interpolation = interpolation;
    context.shade = &shade;
    const float blend = fileData.blend;
    const bool between = fileData.readsFirst() && fileData.readsSecond();
    const Pos p = toFile(gridPosition);
    context.p0 = context.p1 = context.p2 = p;
    if (velocityFile) {
        Rgb v = velocityFile->sampleGrid(0, p, interpolation);
        Dir velocity(v.r, v.g, v.b);
        if (settings.flipFrame) {
            velocity = Dir(velocity.x, -velocity.z, velocity.y);
        }
        const Dir e = velocity * settings.motionBlurMultiplier;
        const Pos d = gridPosition + e * ((time - 0.5f) * intervalInGridFrames);
        context.p0 = context.p1 = context.p2 = toFile(d);
        if (between) {
            context.p1 = toFile(d - e * blend);
            context.p2 = toFile(d + e * (1.f - blend));
        }
    }
    context.blend = blend;
    if (settings.motionBlurMode == SIMPLE && between) {
        context.blend = std::clamp((time - 0.5f - offset1) / (offset2 - offset1), 0.f, 1.f);
    }

    const Rgb absorption = evaluateChannel(settings.absorption, activity.absorption, ABSORPTION, context);
    const Rgb emission = evaluateChannel(settings.emission, activity.emission, EMISSION, context);
    const Rgb scattering = evaluateChannel(settings.scattering, activity.scattering, SCATTERING, context);
    MediumSample result;
    // The step sampler divides by the step's world length where the point sampler multiplies by a voxel's.
    const float r = factor;
    result.absorption = max(toWideGridColour(absorption) * GRID_COLOUR_SCALE * r, Rgb::BLACK);
    result.emission = max(toWideGridColour(emission), Rgb::BLACK) * r;
    result.scattering = min(max(toWideGridColour(scattering) * GRID_COLOUR_SCALE, Rgb::BLACK), Rgb::WHITE);
    return result;
}

bool VolumeGridMedium::updatesCounters(const int requests) const {
    return (requests & MEDIUM_ABSORPTION) && (!activity.emission || (requests & MEDIUM_EMISSION));
}

MediumSample VolumeGridMedium::sampleAt(IShadeContext& context, const float distance, const int requests) const {
    if (!marcher || context.getContextKind() == ContextKind::ENVIRONMENT) {
        return {};
    }
    const float time = motionInterval ? context.getShutterTime() : MID_SHUTTER;
    const std::int32_t interpolation = (requests & MEDIUM_COARSE) ? 0 : settings.interpolation;
    // The grid moves with the shutter even where the sequence's own motion is left out.
    return marcher->sampleAt(context.getRay(), context.getShutterTime(), distance, updatesCounters(requests),
                             [&](const Pos& voxel) {
                                 MutablePositionShadeContext shade(context, params);
                                 return sample(voxel, voxelLengths.at(time), time, interpolation, shade);
                             });
}

bool VolumeGridMedium::marchRay(MediumSegmentList& result, IShadeContext& context, const float start,
                                const float length, const float maxOpticalDepth, const int requests,
                                BlockArena& arena) const {
    if (!marcher || context.getContextKind() == ContextKind::ENVIRONMENT) {
        result = MediumSegmentList(arena);
        return true;
    }
    const Ray ray = context.getRay();
    const float time = motionInterval ? context.getShutterTime() : MID_SHUTTER;
    const bool coarse = requests & MEDIUM_COARSE;
    const std::int32_t interpolation = coarse ? 0 : settings.interpolation;
    const std::uint32_t seed = GridMarcher::seedFrom(context.getRandomPair().x);
    const float step = coarse ? settings.stepSize * 2.f : settings.stepSize;
    MutablePositionShadeContext shade(context, params);
    result = marcher->march(
        ray, time, start, length, maxOpticalDepth, seed, step, true,
        [&](const Pos& position, const float gridStep, const float worldStep) {
            return sample(position, gridStep / worldStep, time, interpolation, shade);
        },
        updatesCounters(requests), 1.f, arena);
    return true;
}

Stack<float> VolumeGridMedium::getSampleTimes() const {
    if (!motionInterval) {
        return {};
    }
    // A node that grows or shrinks changes how much a voxel holds per unit of the world.
    Stack<float> times;
    if (std::ranges::adjacent_find(voxelLengths.samples, std::not_equal_to<>()) != voxelLengths.samples.end()) {
        times = sampleTimes(voxelLengths);
    }
    if (velocityFile) {
        // Grids at most about a voxel apart, for the grid flows along its velocities.
        const std::array<int, 3> resolution = marcher->getResolution();
        float farthest = 0.f;
        for (int k = 0; k < resolution[2]; ++k) {
            for (int j = 0; j < resolution[1]; ++j) {
                for (int i = 0; i < resolution[0]; ++i) {
                    const Pos centre(float(i) + 0.5f, float(j) + 0.5f, float(k) + 0.5f);
                    const Rgb v = velocityFile->sampleGrid(0, toFile(centre), settings.interpolation);
                    farthest = std::max(farthest, length(Dir(v.r, v.g, v.b)));
                }
            }
        }
        const float shift = farthest * std::abs(settings.motionBlurMultiplier * intervalInGridFrames);
        // A velocity without bounds takes the most.
        const auto most = float(MOST_GRID_SEGMENTS);
        const int segments = std::max(1, int(std::ceil(shift < most ? shift : most)));
        for (int i = 0; i <= segments; ++i) {
            times.push(float(i) / float(segments));
        }
    } else if (settings.motionBlurMode == SIMPLE && fileData.readsFirst() && fileData.readsSecond()) {
        // The two files blend linearly between these times, within the shutter, and hold beyond them as a scene
        // file's first and last grids do.
        for (const float time : {0.5f + offset1, 0.5f + offset2}) {
            times.push(std::clamp(time, 0.f, 1.f));
        }
    }
    std::ranges::sort(times);
    const auto repeated = std::ranges::unique(times);
    times.resize(times.size() - std::int64_t(repeated.size()));
    return times.size() > 1 ? times : Stack<float>();
}

bool VolumeGridMedium::sampleVoxels(VoxelMediumData& result, IShadeContext& point) const {
    result.directionality = directionality;
    result.singleBounce = settings.singleBounce;
    result.voxels.clear();
    if (!marcher) {
        // Nothing to render: one empty voxel.
        result.resolution = {1, 1, 1};
        result.voxels.push({});
        return true;
    }
    // The march steps in units of the world and divides by the step's length in the world.
    const float voxelLength = voxelLengths.at(MID_SHUTTER);
    MutablePositionShadeContext shade(point, params);
    Tamrix::sampleVoxels(
        *marcher, settings.stepSize / voxelLength,
        [&](const Pos& position, const float time) {
            return sample(position, 1.f / voxelLengths.at(time), time, settings.interpolation, shade);
        },
        result, getSampleTimes());
    return true;
}

MediumCoefficients VolumeGridMedium::evalCoefficients(IShadeContext& point, MapEvalCache*) const {
    return sampleCoefficients(*this, point, directionality, settings.singleBounce);
}

} // namespace Tamrix
