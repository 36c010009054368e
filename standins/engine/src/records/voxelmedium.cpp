#include "tamrixlib/common/check.h"

#include <engine/gridmarcher.h>
#include <engine/shadecontext.h>
#include <engine/voxelmedium.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace Tamrix {
namespace {

class VoxelMedium final : public Abstract::Medium {
public:
    explicit VoxelMedium(VoxelMediumData record) : data(std::move(record)) {
        const auto [nx, ny, nz] = data.resolution;
        TAMRIX_CHECK(nx >= 1 && ny >= 1 && nz >= 1 && data.step > 0.f);
        gridSize = std::int64_t(nx) * ny * nz;
        TAMRIX_CHECK(data.voxels.size() == gridSize * data.getGridCount());
        TAMRIX_CHECK(data.indirectVoxels.isEmpty() || data.indirectVoxels.size() == data.voxels.size());
        TAMRIX_CHECK(data.jitter >= 0.f && data.jitter <= 1.f);
        TAMRIX_CHECK(std::ranges::adjacent_find(data.times, std::greater_equal<>()) == data.times.end());
        marcher = std::make_unique<GridMarcher>(data.worldToGrid, nx, ny, nz, true);
    }

    MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache*) const override {
        const float time = point.getShutterTime();
        const MediumSample found =
            sampleAt(data.worldToGrid.at(time) * point.getPosition(), chooseVoxels(point), findGrids(time));
        return {.extinction = found.absorption,
                .albedo = found.scattering,
                .emission = found.emission,
                .directionality = data.directionality,
                .singleBounce = data.singleBounce};
    }

    float getStepSize() const override { return data.step; }

    /// In the application's steps through grid space, with its jitter, so that a scene file shows the noise that the
    /// application's render does. Nothing here proves a voxel empty, so every step is sampled.
    bool marchRay(MediumSegmentList& result, IShadeContext& context, const float start, const float length,
                  const float maxOpticalDepth, const int, BlockArena& arena) const override {
        const Voxels voxels = chooseVoxels(context);
        const float time = context.getShutterTime();
        const Grids grids = findGrids(time);
        // Seeded as the application's media seed their steps' jitter.
        const std::uint32_t seed = GridMarcher::seedFrom(context.getRandomPair().x);
        result = marcher->march(
            context.getRay(), time, start, length, maxOpticalDepth, seed, data.step, false,
            [&](const Pos& position, float, float) { return sampleAt(position, voxels, grids); }, false, data.jitter,
            arena);
        return true;
    }

    const VoxelMediumData data;

private:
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

    /// The grids that a shutter time lies between, by their first voxels, and how far it is from the first to the
    /// second.
    struct Grids {
        std::int64_t first = 0;
        std::int64_t second = 0;
        float blend = 0.f;
    };

    Grids findGrids(const float time) const {
        const Stack<float>& times = data.times;
        if (times.size() < 2 || !(time > times[0])) {
            return {};
        }
        const auto after = std::ranges::upper_bound(times, time);
        if (after == times.end()) {
            const std::int64_t last = (times.size() - 1) * gridSize;
            return {last, last, 0.f};
        }
        const auto second = std::int64_t(after - times.begin());
        const float from = times[second - 1];
        return {(second - 1) * gridSize, second * gridSize, (time - from) / (*after - from)};
    }

    /// Blended between the eight nearest centres, and between the grids around the ray's time.
    MediumSample sampleAt(const Pos& grid, const Voxels& voxels, const Grids& grids) const {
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
        const auto [nx, ny, nz] = data.resolution;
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
            const std::int64_t voxel = (std::int64_t(at[2]) * ny + at[1]) * nx + at[0];
            for (const auto& [start, share] :
                 {std::pair(grids.first, 1.f - grids.blend), std::pair(grids.second, grids.blend)}) {
                if (share == 0.f) {
                    continue;
                }
                const MediumSample& v = (*voxels.samples)[start + voxel];
                result.absorption += v.absorption * (weight * share);
                result.emission += v.emission * (weight * share);
                result.scattering += v.scattering * (weight * share);
            }
        }
        if (!voxels.scatters) {
            result.scattering = Rgb::BLACK;
        }
        return result;
    }

    std::unique_ptr<GridMarcher> marcher;
    std::int64_t gridSize = 0;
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
