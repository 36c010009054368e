// The voxel flow of the library: one loaded frame, shaded as the Standard shader's record says.

#include "standins/vendors/fumefx/cachefile.h"

#include <vendors/fumefx.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Vendors::FumeFx {
namespace {

/// A channel brought to 0..1 by `PrepareChannel`.
struct Preparation {
    bool done = false;
    float first = 0.f;
    float range = 1.f;

    float apply(const float value) const { return done ? std::clamp((value - first) / range, 0.f, 1.f) : value; }
};

class VoxelFlow final : public VoxelFlowBase {
public:
    VoxelFlow() {
        voxelSize = 1.f;
        stepScale = 1.f;
        centreX = centreY = baseZ = height = halfX = halfY = 0.f;
        nx = ny = nz = 0;
    }

    int LoadCache(const MCHAR* const path, const VoxelFlowTransform&, int, const int loadFlags, int,
                  const int wholeFile) override {
        if (!initialized || !path || wholeFile != WHOLE_FILE) {
            return 0;
        }
        CacheGrid read;
        if (!readCacheFile(path, std::uint32_t(loadFlags), read)) {
            return 0;
        }
        grid = std::move(read);
        voxelSize = grid.voxelSize;
        stepScale = 1.f;
        nx = grid.nx;
        ny = grid.ny;
        nz = grid.nz;
        halfX = float(nx) * voxelSize / 2.f;
        halfY = float(ny) * voxelSize / 2.f;
        centreX = grid.centreX;
        centreY = grid.centreY;
        baseZ = grid.baseZ;
        height = float(nz) * voxelSize;
        return 1;
    }

    void Initialize() override { initialized = true; }

    void PrepareChannel(const int code, const float first, const float range) override {
        if (Preparation* const preparation = preparationOf(code)) {
            *preparation = {.done = true, .first = first, .range = range};
        }
    }

    int HasData(const float position[3], int, FumeFxVoxelSample&) override {
        const auto grid = toGrid(position);
        if (!inside(grid)) {
            return 0;
        }
        return lookup(this->grid.smoke, grid) > 0.f || lookup(this->grid.temperature, grid) > 0.f ||
                       lookup(this->grid.fuel, grid) > 0.f
                   ? 1
                   : 0;
    }

    int Shade(const float position[3], const shdParams_Standard& params, FumeFxVoxelSample& sample,
              vfLightSampler& lights, vfMapSampler& maps, float velocity[3], float offset[3], int& output,
              int& done) override {
        if (sample.mode != SHADE_MODE) {
            return 0;
        }
        const auto at = toGrid(position);
        const float smoke = params.flags & SMOKE ? lookup(grid.smoke, at) : 0.f;
        const float temperature = lookup(grid.temperature, at);
        const float fuel = lookup(grid.fuel, at);

        const float fire =
            params.fireOn ? (params.fireSource > 1 ? temperatures.apply(temperature) : smokes.apply(smoke)) : 0.f;
        const float glow = std::max(fire, params.fuelOn && (params.flags & FUEL) ? fuels.apply(fuel) : 0.f);
        const std::array<float, 3> flame = gradient(params, glow);
        const float absorption = smoke * params.smokeOpacity;
        const float fireAbsorption = fire * params.fireOpacity;
        float light[3] = {0.f, 0.f, 0.f};
        output = lights.Illuminate(position, light);
        float colour[3] = {params.smokeColors ? params.smokeColors[0] : 0.f,
                           params.smokeColors ? params.smokeColors[1] : 0.f,
                           params.smokeColors ? params.smokeColors[2] : 0.f};
        if ((params.flags & TEXTURE) && maps.HasMap(0)) {
            maps.GetColor(0, colour);
        }
        for (int c = 0; c < 3; ++c) {
            sample.emission[c] = glow > 0.f ? flame[std::size_t(c)] * params.fireIntensity : 0.f;
            sample.absorption[c] = absorption;
            sample.extinction[c] = fireAbsorption;
            sample.scattering[c] = absorption > 0.f ? colour[c] * light[c] * absorption : 0.f;
            velocity[c] = 0.f;
            offset[c] = 0.f;
        }
        done = 1;
        return 1;
    }

private:
    using GridPoint = std::array<float, 3>;

    Preparation* preparationOf(const int code) {
        switch (code) {
        case CACHE_SMOKE:
            return &smokes;
        case CACHE_FUEL:
            return &fuels;
        case CACHE_TEMPERATURE:
            return &temperatures;
        default:
            return nullptr;
        }
    }

    GridPoint toGrid(const float position[3]) const {
        return {(position[0] - (centreX - halfX)) / voxelSize, (position[1] - (centreY - halfY)) / voxelSize,
                (position[2] - baseZ) / voxelSize};
    }

    bool inside(const GridPoint& at) const {
        return at[0] >= 0.f && at[1] >= 0.f && at[2] >= 0.f && at[0] <= float(nx) && at[1] <= float(ny) &&
               at[2] <= float(nz);
    }

    /// Between the centres of the voxels; 0 outside the grid and for a channel that was not loaded.
    float lookup(const std::vector<float>& values, const GridPoint& at) const {
        if (values.empty() || !inside(at)) {
            return 0.f;
        }
        const int counts[3] = {nx, ny, nz};
        int low[3];
        float blend[3];
        for (int axis = 0; axis < 3; ++axis) {
            const float u = std::clamp(at[std::size_t(axis)] - 0.5f, 0.f, float(counts[axis] - 1));
            low[axis] = std::min(int(u), counts[axis] - 1);
            blend[axis] = u - float(low[axis]);
        }
        float result = 0.f;
        for (int corner = 0; corner < 8; ++corner) {
            float weight = 1.f;
            std::size_t index = 0;
            std::size_t stride = 1;
            for (int axis = 0; axis < 3; ++axis) {
                const bool up = corner & (1 << axis);
                const int i = std::min(low[axis] + (up ? 1 : 0), counts[axis] - 1);
                weight *= up ? blend[axis] : 1.f - blend[axis];
                index += std::size_t(i) * stride;
                stride *= std::size_t(counts[axis]);
            }
            result += weight * values[index];
        }
        return result;
    }

    static std::array<float, 3> gradient(const shdParams_Standard& params, const float glow) {
        // A channel prepared from settings that give no number shows as the coldest colour.
        const float heat = std::isnan(glow) ? 0.f : glow;
        if (!params.fireColors || params.fireColorCount < 1) {
            return {heat, heat, heat};
        }
        const float u = std::clamp(heat, 0.f, 1.f) * float(params.fireColorCount - 1);
        const int low = std::min(int(u), params.fireColorCount - 1);
        const int high = std::min(low + 1, params.fireColorCount - 1);
        const float blend = u - float(low);
        std::array<float, 3> result{};
        for (int c = 0; c < 3; ++c) {
            result[std::size_t(c)] =
                params.fireColors[3 * low + c] * (1.f - blend) + params.fireColors[3 * high + c] * blend;
        }
        return result;
    }

    bool initialized = false;
    CacheGrid grid;
    Preparation smokes;
    Preparation fuels;
    Preparation temperatures;
};

} // namespace
} // namespace Vendors::FumeFx

Vendors::FumeFx::VoxelFlowBase* CreateVoxelFlow() {
    return new Vendors::FumeFx::VoxelFlow();
}

void DeleteVoxelFlow(Vendors::FumeFx::VoxelFlowBase* const flow) {
    delete static_cast<Vendors::FumeFx::VoxelFlow*>(flow);
}
