#include "tamrixlib/common/check.h"

#include <engine/marchjitter.h>
#include <engine/shadecontext.h>
#include <engine/voxelmedium.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {
namespace {

/// Samples that differ by less than this share in every channel make one stretch.
constexpr float SAME_SAMPLE = 0.01f;
/// Turns a random number from 0 to 1 into a seed of the steps' jitter.
constexpr float RANDOM_TO_SEED = 4294967296.f;
constexpr float MOST_SEED = 4294967295.f;
/// Inside the grid's faces, in voxels: what is marched stays clear of them.
constexpr float BOX_MARGIN = 0.001f;
constexpr float CLIP_MARGIN = 0.001f;
constexpr float END_MARGIN = 0.001f;
/// Of an optical depth beyond which nothing gets through.
constexpr float OPAQUE_DEPTH = 9.21f;

bool isAlike(const MediumSample& sample, const MediumSegment& last) {
    const auto alike = [](const Rgb& now, const Rgb& before) {
        const float values[3][2] = {{now.r, before.r}, {now.g, before.g}, {now.b, before.b}};
        return std::ranges::all_of(values, [](const auto& pair) {
            return std::abs(pair[0] - pair[1]) / std::max({std::abs(pair[0]), std::abs(pair[1]), 1e-6f}) <=
                   SAME_SAMPLE;
        });
    };
    return alike(sample.absorption, last.absorption) && alike(sample.emission, last.emission) &&
           alike(sample.scattering, last.scattering);
}

class VoxelMedium final : public Abstract::Medium {
public:
    explicit VoxelMedium(VoxelMediumData record) : data(std::move(record)) {
        const auto [nx, ny, nz] = data.resolution;
        TAMRIX_CHECK(nx >= 1 && ny >= 1 && nz >= 1 && data.step > 0.f);
        TAMRIX_CHECK(data.voxels.size() == std::int64_t(nx) * ny * nz);
        TAMRIX_CHECK(data.indirectVoxels.isEmpty() || data.indirectVoxels.size() == data.voxels.size());
        TAMRIX_CHECK(data.jitter >= 0.f && data.jitter <= 1.f);
    }

    MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache*) const override {
        const MediumSample found = sampleAt(data.worldToGrid * point.getPosition(), chooseVoxels(point));
        return {.extinction = found.absorption,
                .albedo = found.scattering,
                .emission = found.emission,
                .directionality = data.directionality,
                .singleBounce = data.singleBounce};
    }

    float getStepSize() const override { return data.step; }

    /// In steps through grid space as the application's voxel media take them, with the same jitter, so that a scene
    /// file shows the noise that the application's render does.
    bool marchRay(MediumSegmentList& result, IShadeContext& context, const float start, const float length,
                  const float maxOpticalDepth, const int, BlockArena& arena) const override {
        result = MediumSegmentList(arena);
        const Ray ray = context.getRay();
        GridRay grid;
        if (!toGridRay(ray, start, length, grid)) {
            return true;
        }
        float step = data.step;
        const auto budget = std::int64_t(arena.getBlockSize() / MediumSegmentList::BYTES_PER_SEGMENT);
        if (!(std::ceil(double(grid.far - grid.near) / double(step)) <= double(budget))) {
            step = (grid.far - grid.near) / float(budget);
        }
        const Voxels voxels = chooseVoxels(context);
        Detail::MarchJitter jitter(std::uint32_t(std::min(context.getRandomPair().x * RANDOM_TO_SEED, MOST_SEED)));
        bool openNew = true;
        Rgb depth(0.f, 0.f, 0.f, 0.f);
        for (float r = grid.near;;) {
            const float s = std::min(step, grid.far - r);
            const float worldLength = s * grid.worldPerGrid;
            const float worldStart = r * grid.worldPerGrid + start;
            const float u = jitter.next();
            const float within = 0.5f + data.jitter * (0.5f - u);
            const MediumSample sample = sampleAt(grid.origin + grid.direction * (r + s * within), voxels);
            r += s;
            if (sample.isEmpty(true)) {
                openNew = true;
            } else {
                if (openNew || !isAlike(sample, result.back())) {
                    result.push({sample.absorption, sample.emission, sample.scattering, worldStart, worldLength});
                    openNew = false;
                } else {
                    result.back().length += worldLength;
                }
                depth = depth + sample.absorption * worldLength;
            }
            const float largest = std::max({depth.r, depth.g, depth.b});
            const float smallest = std::min({depth.r, depth.g, depth.b});
            if (largest >= maxOpticalDepth || smallest >= OPAQUE_DEPTH || r >= grid.far - END_MARGIN) {
                break;
            }
        }
        return true;
    }

    const VoxelMediumData data;

private:
    /// The ray in grid space from `start` on, clipped to the grid's box: the stretch [near, far] of the direction made
    /// of unit length there, and the world length of one unit of grid space along it.
    struct GridRay {
        Pos origin;
        Dir direction;
        float worldPerGrid = 0.f;
        float near = 0.f;
        float far = 0.f;
    };

    bool toGridRay(const Ray& ray, const float start, const float length, GridRay& result) const {
        const Pos origin = data.worldToGrid * ray.at(start);
        const Dir direction = data.worldToGrid * ray.direction;
        const float gridPerWorld = std::sqrt(dot(direction, direction));
        if (!(gridPerWorld > 0.f) || !std::isfinite(gridPerWorld)) {
            return false;
        }
        result.worldPerGrid = 1.f / gridPerWorld;
        result.origin = origin;
        result.direction = direction * result.worldPerGrid;
        const float marchable = length / result.worldPerGrid;
        float entry = -INFINITE_FLOAT;
        float exit = INFINITE_FLOAT;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {result.direction.x, result.direction.y, result.direction.z};
        for (int axis = 0; axis < 3; ++axis) {
            const float high = float(data.resolution[axis]) - BOX_MARGIN;
            if (d[axis] == 0.f) {
                if (o[axis] < 0.f || o[axis] > high) {
                    return false;
                }
                continue;
            }
            float t0 = -o[axis] / d[axis];
            float t1 = (high - o[axis]) / d[axis];
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            entry = std::max(entry, t0);
            exit = std::min(exit, t1);
        }
        if (exit < entry || marchable < entry || exit < 0.f) {
            return false;
        }
        result.near = std::max(0.f, entry) + CLIP_MARGIN;
        result.far = std::min(exit, marchable) - CLIP_MARGIN;
        return result.far - result.near >= CLIP_MARGIN;
    }

    /// The samples that a ray sees, and whether it sees their scattering.
    struct Voxels {
        const Stack<MediumSample>* samples = nullptr;
        bool scatters = true;
    };

    Voxels chooseVoxels(IShadeContext& context) const {
        if (data.indirectVoxels.isEmpty() || context.getRayKind() == RayKind::DIRECT) {
            return {&data.voxels, true};
        }
        return {&data.indirectVoxels, context.getRayDepth() <= data.scatteringDepth};
    }

    /// Blended between the eight nearest centres.
    MediumSample sampleAt(const Pos& grid, const Voxels& voxels) const {
        const float p[3] = {grid.x, grid.y, grid.z};
        int low[3];
        int high[3];
        float blend[3];
        for (int axis = 0; axis < 3; ++axis) {
            const int size = data.resolution[axis];
            if (!(p[axis] >= 0.f && p[axis] <= float(size))) {
                return {};
            }
            const float centred = std::clamp(p[axis] - 0.5f, 0.f, float(size - 1));
            low[axis] = std::min(int(centred), size - 1);
            high[axis] = std::min(low[axis] + 1, size - 1);
            blend[axis] = centred - float(low[axis]);
        }
        MediumSample result;
        for (int corner = 0; corner < 8; ++corner) {
            float weight = 1.f;
            int at[3];
            for (int axis = 0; axis < 3; ++axis) {
                const bool upper = (corner >> axis) & 1;
                at[axis] = upper ? high[axis] : low[axis];
                weight *= upper ? blend[axis] : 1.f - blend[axis];
            }
            if (weight == 0.f) {
                continue;
            }
            const auto [nx, ny, nz] = data.resolution;
            const MediumSample& v = (*voxels.samples)[(std::int64_t(at[2]) * ny + at[1]) * nx + at[0]];
            result.absorption += v.absorption * weight;
            result.emission += v.emission * weight;
            result.scattering += v.scattering * weight;
        }
        if (!voxels.scatters) {
            result.scattering = Rgb::BLACK;
        }
        return result;
    }
};

} // namespace

SharedPtr<Abstract::Medium> VoxelMediumData::createMedium() const {
    return makeShared<VoxelMedium>(*this);
}

const VoxelMediumData* VoxelMediumData::of(const Abstract::Medium& medium) {
    const auto* voxels = dynamic_cast<const VoxelMedium*>(&medium);
    return voxels ? &voxels->data : nullptr;
}

} // namespace Tamrix
