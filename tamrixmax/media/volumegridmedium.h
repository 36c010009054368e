#pragma once

// The medium of a volume grid: the grids of the frame's files, read through the marcher of the voxel media.

#include "tamrixlib/containers/array.h"
#include "tamrixmax/media/volumegridchannels.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/volumegrid.h"

#include <engine/gridmarcher.h>
#include <engine/medium.h>
#include <engine/openvdb.h>

#include <limits>
#include <memory>

class INode;

namespace Tamrix {

struct RenderParams;
class MutablePositionShadeContext;

/// A channel's texmap as the medium evaluates it, kept in the channel's map adapter.
class VolumeGridMap final : public MaxMap {
public:
    VolumeGridMap(const RenderParams& params, INode* node, Texmap* texmap, const bool complementHue)
        : MaxMap(params, node, texmap), complementHue(complementHue) {}

    /// The colour's hue is turned half round, as the absorption channel's tint is.
    const bool complementHue;
};

class VolumeGridMedium final : public Abstract::Medium {
public:
    /// Reads the object's settings and files at the render time. Throws OpenVdbException for a file that cannot be
    /// read. A medium that found nothing to render keeps empty bounds and has no marcher.
    VolumeGridMedium(INode* node, const AnimatedType<AffineTm>& nodeTransform, const RenderParams& params,
                     VolumeGridDataAccessor& accessor);

    /// Maximum below minimum in some axis when nothing renders.
    const Pos& getBoundsMinimum() const { return boundsMinimum; }
    const Pos& getBoundsMaximum() const { return boundsMaximum; }
    bool isEmpty() const { return !marcher; }

    MediumSample sampleAt(IShadeContext& context, float distance, int requests) const;
    bool marchRay(MediumSegmentList& result, IShadeContext& context, float start, float length, float maxOpticalDepth,
                  int requests, BlockArena& arena) const override;
    MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache* cache) const override;
    float getStepSize() const override { return settings.stepSize; }
    bool sampleVoxels(VoxelMediumData& result, IShadeContext& point) const override;

    const VolumeGridDataAccessor::ShadingSettings& getSettings() const { return settings; }
    const VolumeGridChannels::Activity& getActivity() const { return activity; }
    const GridMarcher& getMarcher() const { return *marcher; }
    /// Which of the two files were opened.
    bool hasFirstFile() const { return bool(file1); }
    bool hasSecondFile() const { return bool(file2); }
    bool hasVelocityFile() const { return bool(velocityFile); }
    float getDirectionality() const { return directionality; }
    /// Bit 2 single bounce, bit 4 absorption, bit 8 scattering, bit 16 emission.
    int getFlags() const { return flags; }

private:
    struct SampleContext;
    /// At grid position P; absorption and emission are scaled by the factor.
    MediumSample sample(const Pos& gridPosition, float factor, float time, std::int32_t interpolation,
                        MutablePositionShadeContext& shade) const;
    Pos toFile(const Pos& gridPosition) const;
    /// The shutter times at which a scene file keeps the grid, which changes between them; none when it does not.
    Stack<float> getSampleTimes() const;
    Rgb evaluateChannel(const VolumeGridDataAccessor::ChannelShading& channel, bool active, int gridIndex,
                        const SampleContext& context) const;
    bool updatesCounters(int requests) const;

    Pos boundsMinimum{std::numeric_limits<float>::infinity()};
    Pos boundsMaximum{-std::numeric_limits<float>::infinity()};
    const RenderParams& params;
    std::unique_ptr<GridMarcher> marcher;
    VolumeGridDataAccessor::ShadingSettings settings;
    FrameSelection fileData;
    std::shared_ptr<OpenVdbFile> file1;
    std::shared_ptr<OpenVdbFile> file2;
    float offset1 = 0.f;
    float offset2 = 0.f;
    bool motionInterval = false;
    std::unique_ptr<OpenVdbFile> velocityFile;
    float intervalInGridFrames = 1.f;
    AffineTm gridToObject;
    AnimatedType<float> voxelLengths;
    VolumeGridChannels::Activity activity;
    float directionality = 0.f;
    int flags = 0;
};

} // namespace Tamrix
