#pragma once

// A Phoenix FD simulation, or a V-Ray volume grid, read through the grid interface of its simulator while rendering.

#include "tamrixlib/containers/array.h"

#include <engine/gridmarcher.h>
#include <engine/medium.h>

#include <memory>

namespace Vendors::PhoenixFd {
class IGrid;
}

namespace Tamrix {

/// The simulator's rendering parameters, as the parser reads them.
struct PhoenixFdSettings {
    int scatteringMode = 0;
    int emissionMode = 0;
    /// Which of the simulator's maps are switched on.
    enum MapSwitch : std::uint8_t { ABSORPTION_MAP = 1, SCATTERING_MAP = 2, EMISSION_MAP = 4 };
    std::uint8_t mapSwitches = 0;
    bool scatteringOff = false;
    /// In voxels.
    float step = 1.f;
    float coarseStep = 2.f;
    float absorptionThreshold = 0.f;
};

class PhoenixFdMedium final : public Abstract::Medium {
public:
    /// The grid transform takes the simulator's object space to that of the voxels; the node's samples take its object
    /// space to the world. Each count of the resolution is at least 1.
    PhoenixFdMedium(Vendors::PhoenixFd::IGrid& grid, const PhoenixFdSettings& settings, const AffineTm& gridTransform,
                    const AnimatedType<AffineTm>& nodeTransform, const std::array<int, 3>& resolution);

    /// The coefficients where the context's ray is at that distance: zero where the voxel proved empty.
    MediumSample sampleAt(IShadeContext& context, float distance, int requests) const;

    bool marchRay(MediumSegmentList& result, IShadeContext& ray, float start, float length, float maxOpticalDepth,
                  int requests, BlockArena& arena) const override;
    MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache* cache) const override;
    float getStepSize() const override { return settings.step; }
    bool sampleVoxels(VoxelMediumData& result, IShadeContext& point) const override;

    bool hasEmission() const { return emissionPresent; }
    bool hasScattering() const { return scatteringPresent; }
    const GridMarcher& getMarcher() const { return *marcher; }

private:
    /// The grid's bits for the engine's requests, leaving out what the medium lacks.
    int toGridRequests(int requests) const;
    /// `worldLength` is that of the step, or of a voxel for a single point.
    MediumSample sample(const Pos& position, float stepInVoxels, float worldLength, int gridRequests, float time,
                        bool coarse) const;
    float voxelLength(float time) const;

    AnimatedType<float> voxelLengths;
    std::unique_ptr<GridMarcher> marcher;
    /// The grid's request bits for each of the engine's.
    int scatteringMask = 0;
    int absorptionMask = 0;
    int emissionMask = 0;
    Vendors::PhoenixFd::IGrid& grid;
    /// The grid's values that the emptiness test reads.
    int counterMask = 0;
    PhoenixFdSettings settings;
    bool emissionPresent = false;
    bool scatteringPresent = false;
};

} // namespace Tamrix
