#pragma once

// What the voxel media have in common: a coarse grid over their bounds that remembers which voxels have proved empty,
// and the marching that cuts a ray into stretches of nearly constant coefficients. Each medium brings only a sampler of
// its coefficients at a position of grid space. The application's media and those of scene files march alike, so that
// both show the same noise.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/math/matrix.h"

#include <engine/animated.h>
#include <engine/medium.h>
#include <engine/mediumsegments.h>
#include <engine/ray.h>
#include <engine/shadecontext.h>
#include <engine/voxelmedium.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Tamrix {

namespace Detail {

/// Gives back a marcher's counters: those mapped on their own to the system, the others to the heap.
struct TAMRIXCORE_API FreeCounters {
    /// Of counters that were mapped on their own; 0 for those of the heap.
    std::size_t mappedBytes = 0;
    void operator()(std::uint16_t* counters) const noexcept;
};

} // namespace Detail

/// Shared by all render threads of its medium. Voxel (i, j, k) covers [i, i + 1) x [j, j + 1) x [k, k + 1) of grid
/// space.
///
/// The samples of one pass of a render count only from the next pass on: which voxels a pass passes over is then known
/// before it begins, and the picture does not depend on which thread came to a voxel first. On a thread that renders
/// no pass a sample counts at once.
class TAMRIXCORE_API GridMarcher {
public:
    /// Marks the calling thread as rendering a pass for as long as it lives.
    class TAMRIXCORE_API CountingPass {
    public:
        /// A number for a pass that begins: never 0, and unlike that of the pass before.
        static std::uint8_t begin();
        /// That of the pass that the calling thread renders, or 0.
        static std::uint8_t current();

        explicit CountingPass(std::uint8_t pass);
        ~CountingPass();
        CountingPass(const CountingPass&) = delete;
        CountingPass& operator=(const CountingPass&) = delete;

    private:
        std::uint8_t outer;
    };

    /// A voxel that sampled empty this often is no longer sampled.
    static constexpr std::int8_t SKIP_AFTER = 10;
    /// A voxel that once held something: always sampled, never counted again.
    static constexpr std::int8_t OCCUPIED = -128;
    /// How a voxel's word keeps occupied in a counter of four bits; other values are counts.
    static constexpr std::uint16_t OCCUPIED_CODE = 15;

    /// Each count is at least 1.
    GridMarcher(AnimatedType<AffineTm> worldToGrid, int nx, int ny, int nz, bool hasEmission);

    /// At a shutter time from 0 to 1.
    AffineTm getWorldToGrid(float time) const { return worldToGrid.at(time); }
    const AnimatedType<AffineTm>& getWorldToGridSamples() const { return worldToGrid; }

    /// The point moved into the grid's box.
    Pos clampToBox(const Pos& grid) const;
    /// Of the voxel that holds the point, limited to the voxels there are.
    std::int64_t voxelIndex(const Pos& grid) const {
        const auto truncated = [](const float coordinate) {
            return std::int64_t(std::clamp(std::isnan(coordinate) ? 0.f : coordinate, -1e9f, 1e9f));
        };
        const std::int64_t index = (std::int64_t(ny) * truncated(grid.z) + truncated(grid.y)) * nx + truncated(grid.x);
        return std::clamp<std::int64_t>(index, 0, counterCount - 1);
    }
    /// As the calling thread's pass sees it.
    std::int8_t getCounter(std::int64_t voxel) const { return getCounter(voxel, CountingPass::current()); }
    /// Whether that voxel is passed over without sampling.
    bool isSkipped(std::int64_t voxel) const { return getCounter(voxel) >= SKIP_AFTER; }
    /// Counts an empty sample, or marks the voxel as occupied. A voxel already occupied stays so.
    void recordSample(std::int64_t voxel, bool empty) { recordSample(voxel, empty, CountingPass::current()); }
    bool countsEmission() const { return hasEmission; }

    /// Of the grid; its minimum is the origin.
    const Pos& getBoxMaximum() const { return boxMaximum; }
    /// The voxels along each axis.
    std::array<int, 3> getResolution() const { return {nx, ny, nz}; }

    /// Marches the ray from `start` on for at most `length` units of the world. The sampler is called as
    /// sampler(gridPosition, stepInGridUnits, stepInWorldUnits) and answers a MediumSample whose absorption and
    /// emission, times the world length, give the step's optical depth and emitted light. Empty when the ray misses.
    template <typename TSampler>
    MediumSegmentList march(const Ray& ray, float time, float start, float length, float maxOpticalDepth,
                            std::uint32_t seed, float step, bool stepInWorldUnits, TSampler&& sampler,
                            bool updateCounters, float jitter, BlockArena& arena) const;

    /// Samples the medium where the ray is `distance` units of the world from its origin, moved into the box. The
    /// sampler is called as sampler(gridPosition), unless the voxel is known to be empty. Empty where nothing is.
    template <typename TSampler>
    MediumSample sampleAt(const Ray& ray, float time, float distance, bool updateCounters, TSampler&& sampler) const;

    /// How far along the ray, in lengths of its direction, the point lies: where a shading point samples a medium.
    static float distanceAlong(const Ray& ray, const Pos& point) {
        const Dir offset = point - ray.origin;
        return dot(offset, ray.direction) / std::max(dot(ray.direction, ray.direction), 1e-20f);
    }

    /// The seed of a march from a random number in [0, 1).
    static std::uint32_t seedFrom(const float random) {
        return std::uint32_t(std::min(random * RANDOM_TO_SEED, 4294967295.f));
    }

private:
    static constexpr float RANDOM_TO_SEED = 4294967296.f;

    /// As a sample of that pass sees it: with the counts of the passes before. Read for every step of every march.
    std::int8_t getCounter(const std::int64_t voxel, const std::uint8_t pass) const {
        // The voxel's counter as the passes before the last one that sampled it left it, that pass's own count, and
        // that pass's number.
        const std::uint16_t word = std::atomic_ref<std::uint16_t>(counters[voxel]).load(std::memory_order_relaxed);
        const int settled = word & 0xf;
        const int pending = word >> 4 & 0xf;
        const bool samePass = std::uint8_t(word >> 8) == pass;
        if (settled == OCCUPIED_CODE || (!samePass && pending == OCCUPIED_CODE)) {
            return OCCUPIED;
        }
        return std::int8_t(samePass ? settled : std::min(settled + pending, int(SKIP_AFTER)));
    }
    void recordSample(std::int64_t voxel, bool empty, std::uint8_t pass);
    /// Counts a sample of the voxel, unless it is known to hold something.
    void countSample(const std::int64_t voxel, const bool empty, const std::uint8_t pass) const {
        if (getCounter(voxel, pass) >= 0) {
            const_cast<GridMarcher*>(this)->recordSample(voxel, empty, pass);
        }
    }

    /// The ray in grid space, clipped to the box: the stretch [near, far] of the normalised direction, and the world
    /// length of one grid unit along it. False when nothing of the box can be marched.
    struct GridRay {
        Pos origin;
        Dir direction;
        float worldPerGrid = 0.f;
        float near = 0.f;
        float far = 0.f;
        float length = 0.f;
    };
    bool toGridRay(const Ray& ray, float time, float start, float length, GridRay& result) const;

    AnimatedType<AffineTm> worldToGrid;
    using FreeCounters = Detail::FreeCounters;
    /// Per voxel: its counter as the passes before the last one that sampled it left it, that pass's own count, four
    /// bits each, and that pass's number; read and written atomically. The system hands them out as zeros when they are
    /// first touched, so that the counters of a large grid take no time to make.
    std::unique_ptr<std::uint16_t[], FreeCounters> counters;
    std::int64_t counterCount = 0;
    int nx = 1;
    int ny = 1;
    int nz = 1;
    bool hasEmission = false;
    Pos boxMinimum = Pos::ZERO;
    Pos boxMaximum;
};

/// The voxels along each axis of a scene file's grid, kept `grids` times, of a medium whose marcher has `coarse` ones:
/// twice as many where a file may hold them, for the finer grid keeps closer to what the medium answers between its
/// voxels; else as many; else fewer on each axis alike, so that a grid larger than a file may hold is kept coarser
/// rather than refused when it is read.
inline std::array<int, 3> fileResolution(const std::array<int, 3>& coarse, const std::int64_t grids) {
    const std::int64_t count = std::int64_t(coarse[0]) * coarse[1] * coarse[2];
    const std::int64_t room = VoxelMediumData::MOST_VOXELS / std::max<std::int64_t>(grids, 1);
    if (count * 8 <= room) {
        return {coarse[0] * 2, coarse[1] * 2, coarse[2] * 2};
    }
    if (count <= room) {
        return coarse;
    }
    // Each axis keeps at least one voxel, which leaves the others less room than the shares of all three.
    constexpr double NARROWER = 0.999;
    for (double shrink = std::cbrt(double(room) / double(count));; shrink *= NARROWER) {
        std::array<int, 3> result{};
        std::int64_t kept = 1;
        for (int axis = 0; axis < 3; ++axis) {
            result[axis] = std::max(1, int(double(coarse[axis]) * shrink));
            kept *= result[axis];
        }
        if (kept <= room) {
            return result;
        }
    }
}

/// Fills the record for a scene file with the samples at the centres of the voxels of `fileResolution`, which cover
/// the marcher's box. `step` is in the marcher's voxels; the sampler is called as sampler(gridPosition, time). One
/// grid is sampled at each of the shutter times, for a medium that changes during the shutter, or else one in its
/// middle; where the grids of all times would make more than a file may hold, at as many of them as it may, spread
/// from the first to the last. The grid moves over the shutter as the marcher's does.
template <typename TSampler>
void sampleVoxels(const GridMarcher& marcher, const float step, TSampler&& sampler, VoxelMediumData& result,
                  Stack<float> times = {}) {
    const std::array<int, 3> coarse = marcher.getResolution();
    const std::int64_t count = std::int64_t(coarse[0]) * coarse[1] * coarse[2];
    if (const std::int64_t room = VoxelMediumData::MOST_VOXELS / count; times.size() > room) {
        Stack<float> kept;
        for (std::int64_t i = 0; room > 1 && i < room; ++i) {
            kept.push(times[(i * (times.size() - 1) + (room - 1) / 2) / (room - 1)]);
        }
        times = std::move(kept);
    }
    const std::int64_t grids = times.isEmpty() ? 1 : times.size();
    result.resolution = fileResolution(coarse, grids);
    const Dir scale(float(result.resolution[0]) / float(coarse[0]), float(result.resolution[1]) / float(coarse[1]),
                    float(result.resolution[2]) / float(coarse[2]));
    result.worldToGrid = marcher.getWorldToGridSamples();
    for (int i = 0; i <= result.worldToGrid.getSegmentCount(); ++i) {
        result.worldToGrid[i] = AffineTm::scale(scale) * result.worldToGrid[i];
    }
    // By the smallest of the scales of the axes, so that no step grows longer in the world than the marcher's.
    result.step = step * std::min({scale.x, scale.y, scale.z});
    result.times = times;
    result.voxels.clear();
    result.voxels.reserve(std::int64_t(result.resolution[0]) * result.resolution[1] * result.resolution[2] * grids);
    for (std::int64_t grid = 0; grid < grids; ++grid) {
        const float time = times.isEmpty() ? MID_SHUTTER : times[grid];
        for (int k = 0; k < result.resolution[2]; ++k) {
            for (int j = 0; j < result.resolution[1]; ++j) {
                for (int i = 0; i < result.resolution[0]; ++i) {
                    result.voxels.push(sampler(
                        Pos((float(i) + 0.5f) / scale.x, (float(j) + 0.5f) / scale.y, (float(k) + 0.5f) / scale.z),
                        time));
                }
            }
        }
    }
}

/// The shutter times of the samples of a value sampled over the shutter, evenly from 0 to 1; empty for a value of one
/// sample, whether or not the samples differ.
template <typename T>
Stack<float> sampleTimes(const AnimatedType<T>& value) {
    Stack<float> times;
    const int segments = value.getSegmentCount();
    for (int i = 0; segments > 0 && i <= segments; ++i) {
        times.push(float(i) / float(segments));
    }
    return times;
}

namespace Detail {

/// The generator that jitters the steps of a march: PCG32 with its XSH-RR output.
class MarchJitter {
public:
    static constexpr std::uint64_t MULTIPLIER = 0x5851F42D4C957F2DULL;
    static constexpr std::uint64_t INCREMENT = 2675;

    explicit MarchJitter(const std::uint32_t seed) : state(std::uint64_t(seed) + INCREMENT) {}

    /// In [0, 1).
    float next() {
        state = state * MULTIPLIER + INCREMENT;
        const auto xorshifted = std::uint32_t(((state >> 45) ^ (state >> 27)) & 0xFFFFFFFFu);
        const auto rotation = std::uint32_t(state >> 59);
        const std::uint32_t output = (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
        return std::bit_cast<float>((output >> 9) | 0x3F800000u) - 1.f;
    }

private:
    std::uint64_t state;
};

/// Whether the new sample differs from the last segment by more than a hundredth in some channel.
inline bool differsFromSegment(const MediumSample& sample, const MediumSegment& last) {
    const auto differs = [](const Rgb& now, const Rgb& before) {
        const float values[3][2] = {{now.r, before.r}, {now.g, before.g}, {now.b, before.b}};
        for (const auto& [a, b] : values) {
            if (std::abs(a - b) / std::max({std::abs(a), std::abs(b), 1e-6f}) > 0.01f) {
                return true;
            }
        }
        return false;
    };
    return differs(sample.absorption, last.absorption) || differs(sample.emission, last.emission) ||
           differs(sample.scattering, last.scattering);
}

} // namespace Detail

template <typename TSampler>
MediumSegmentList GridMarcher::march(const Ray& ray, const float time, const float start, const float length,
                                     const float maxOpticalDepth, const std::uint32_t seed, float step,
                                     const bool stepInWorldUnits, TSampler&& sampler, const bool updateCounters,
                                     const float jitter, BlockArena& arena) const {
    MediumSegmentList segments(arena);
    GridRay grid;
    if (!toGridRay(ray, time, start, length, grid)) {
        return segments;
    }
    if (stepInWorldUnits) {
        step /= grid.worldPerGrid;
    }
    float r = grid.near;
    const float q = grid.far;
    const double stepCount = std::ceil(double(q - r) / double(step));
    const auto budget = std::int64_t(arena.getBlockSize() >> 6);
    if (!(stepCount <= double(budget))) {
        // Stretched so that one block holds every segment there can be.
        step = (q - r) / float(budget);
    }
    const auto reserved = std::int64_t(std::min(stepCount, double(budget)));
    if (reserved > 0) {
        segments.reserve(int(reserved));
    }

    Detail::MarchJitter random(seed);
    const std::uint8_t pass = CountingPass::current();
    bool openNew = true;
    Rgb depth(0.f, 0.f, 0.f, 0.f);
    constexpr float END_MARGIN = 0.001f;
    constexpr float OPAQUE_DEPTH = 9.21f;
    while (true) {
        const float s = std::min(step, q - r);
        const float worldLength = s * grid.worldPerGrid;
        const float worldStart = r * grid.worldPerGrid + start;
        const float u = random.next();
        const Pos point = grid.origin + grid.direction * (r + s * (0.5f + jitter * (0.5f - u)));
        r += s;

        const std::int64_t voxel = voxelIndex(point);
        bool empty = getCounter(voxel, pass) >= SKIP_AFTER;
        MediumSample sample;
        if (!empty) {
            sample = sampler(point, s, worldLength);
            empty = sample.isEmpty(hasEmission);
            if (updateCounters) {
                countSample(voxel, empty, pass);
            }
        }
        if (empty) {
            openNew = true;
        } else {
            if (!openNew && !Detail::differsFromSegment(sample, segments.back())) {
                segments.back().length += worldLength;
            } else {
                segments.push({sample.absorption, sample.emission, sample.scattering, worldStart, worldLength});
                openNew = false;
            }
            depth = depth + sample.absorption * worldLength;
        }
        const float largest = std::max({depth.r, depth.g, depth.b});
        const float smallest = std::min({depth.r, depth.g, depth.b});
        if (largest >= maxOpticalDepth || smallest >= OPAQUE_DEPTH || r >= q - END_MARGIN) {
            break;
        }
    }
    return segments;
}

/// What a voxel medium answers for a shading point: all that its `sampleAt` finds where the point lies along the ray.
template <class TMedium>
MediumCoefficients sampleCoefficients(const TMedium& medium, IShadeContext& point, const float directionality,
                                      const bool singleBounce) {
    const MediumSample found =
        medium.sampleAt(point, GridMarcher::distanceAlong(point.getRay(), point.getPosition()), MEDIUM_ALL);
    return {.extinction = found.absorption,
            .albedo = found.scattering,
            .emission = found.emission,
            .directionality = directionality,
            .singleBounce = singleBounce};
}

template <typename TSampler>
MediumSample GridMarcher::sampleAt(const Ray& ray, const float time, const float distance, const bool updateCounters,
                                   TSampler&& sampler) const {
    const Pos grid = clampToBox(getWorldToGrid(time) * ray.at(distance));
    const std::int64_t voxel = voxelIndex(grid);
    const std::uint8_t pass = CountingPass::current();
    if (getCounter(voxel, pass) >= SKIP_AFTER) {
        return {};
    }
    const MediumSample found = sampler(grid);
    const bool empty = found.isEmpty(hasEmission);
    if (updateCounters) {
        countSample(voxel, empty, pass);
    }
    return empty ? MediumSample() : found;
}

} // namespace Tamrix
