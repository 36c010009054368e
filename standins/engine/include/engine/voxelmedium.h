#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/matrix.h"

#include <engine/animated.h>
#include <engine/medium.h>

#include <array>
#include <limits>

namespace Tamrix {

/// A medium held as a dense grid of samples: what a scene file keeps of a medium that the application computes.
/// Between the centres of the voxels it is blended linearly; beyond the outer centres it holds the nearest, and
/// outside the grid nothing.
struct TAMRIXCORE_API VoxelMediumData {
    /// What a scene file may hold, so that a fault cannot ask for more memory than a grid of 256 on each side.
    static constexpr std::int64_t MOST_VOXELS = 256 * 256 * 256;

    /// From the world to grid space, where voxel (i, j, k) covers [i, i + 1) x [j, j + 1) x [k, k + 1), over the
    /// shutter as a node's transform is.
    AnimatedType<AffineTm> worldToGrid;
    std::array<int, 3> resolution = {0, 0, 0};
    /// One per voxel, i running fastest, then j: extinction and emission per unit of world length, and the albedo.
    /// For a medium that changes during the shutter, one grid after another, one for each of `times`.
    Stack<MediumSample> voxels;
    /// What the rays that did not come from the camera see instead, where the medium shows them something else:
    /// empty when it does not. Rays that bounced more often than `scatteringDepth` see no scattering there.
    Stack<MediumSample> indirectVoxels;
    int scatteringDepth = std::numeric_limits<int>::max();
    /// How far apart a ray looks the grid up, in voxels, and how much of a step the point within it may move.
    float step = 1.f;
    float jitter = 1.f;
    float directionality = 0.f;
    bool singleBounce = false;
    /// The shutter times, rising from 0 to 1, at which the grids were sampled: a ray blends between the two around its
    /// own time and holds the first or the last beyond them. Empty for one grid that stands for the whole shutter.
    Stack<float> times;

    /// How many grids `voxels` holds.
    std::int64_t getGridCount() const { return times.isEmpty() ? 1 : times.size(); }

    /// The record must be whole: as many voxels as the resolution has for each grid, and as many indirect ones or
    /// none, each count at least 1, a step above 0, a jitter from 0 to 1 and no two grids at one time.
    SharedPtr<Abstract::Medium> createMedium() const;

    /// The record that a medium was created from; null for any other medium.
    static const VoxelMediumData* of(const Abstract::Medium& medium);
};

} // namespace Tamrix
