#include "tamrixmax/media/phoenixfdmedium.h"

#include "tamrixlib/math/float4.h"
#include "tamrixmax/media/gridcolours.h"

#include <engine/shadecontext.h>
#include <engine/voxelmedium.h>
#include <vendors/phoenixfd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace Tamrix {
namespace {

namespace Grid = Vendors::PhoenixFd;

/// The grid's extra bits that ask for the mapped values.
constexpr int MAPPED = 0x70;
/// The modes that take the mapped values whatever the map switches say.
constexpr int MAPPED_SCATTERING_MODES[] = {4, 6};
constexpr int MAPPED_EMISSION_MODES[] = {4, 5};

constexpr float LN_2 = 0.6931472f;

Rgb toWide(const float values[3]) {
    return toWideGridColour(Rgb(values[0], values[1], values[2]));
}

bool isAmong(const int mode, const std::span<const int> modes) {
    return std::ranges::find(modes, mode) != modes.end();
}

/// The optical depth of a step that takes away that share of the light: -ln(1 - a). Slightly above 1 for a nearly
/// opaque step the logarithm's approximation stays finite, as it ignores the sign.
Rgb opticalDepth(const Rgb& share) {
    const Float4 logs = log2Approx(Float4(1.f - share.r, 1.f - share.g, 1.f - share.b, 1.f));
    return Rgb(-logs.x * LN_2, -logs.y * LN_2, -logs.z * LN_2);
}

} // namespace

PhoenixFdMedium::PhoenixFdMedium(Grid::IGrid& grid, const PhoenixFdSettings& settings, const AffineTm& gridTransform,
                                 const AnimatedType<AffineTm>& nodeTransform, const std::array<int, 3>& resolution)
    : grid(grid), settings(settings) {
    emissionPresent = settings.emissionMode != 0;
    scatteringPresent = settings.scatteringMode != 0 && !settings.scatteringOff;
    const auto withMapped = [](const int request, const bool mapped) { return request | (mapped ? MAPPED : 0); };
    absorptionMask = withMapped(Grid::ABSORPTION, settings.mapSwitches & PhoenixFdSettings::ABSORPTION_MAP);
    scatteringMask = withMapped(Grid::SCATTERING, (settings.mapSwitches & PhoenixFdSettings::SCATTERING_MAP) ||
                                                      isAmong(settings.scatteringMode, MAPPED_SCATTERING_MODES));
    emissionMask = withMapped(Grid::EMISSION, (settings.mapSwitches & PhoenixFdSettings::EMISSION_MAP) ||
                                                  isAmong(settings.emissionMode, MAPPED_EMISSION_MODES));
    counterMask = Grid::ABSORPTION | (emissionPresent ? Grid::EMISSION : 0);

    // World to object to voxels, and the world length of a voxel's edge along the grid's third axis.
    const Dir voxelEdge = gridTransform.getLinear().inverse() * Dir(0.f, 0.f, 1.f);
    AnimatedType<AffineTm> worldToVoxels = nodeTransform;
    voxelLengths.setSegmentCount(nodeTransform.getSegmentCount());
    for (int i = 0; i <= nodeTransform.getSegmentCount(); ++i) {
        const AffineTm& sample = nodeTransform[i];
        voxelLengths[i] = length(sample.getLinear() * voxelEdge);
        worldToVoxels[i] = gridTransform * sample.inverse();
    }
    marcher = std::make_unique<GridMarcher>(std::move(worldToVoxels), resolution[0], resolution[1], resolution[2],
                                            emissionPresent);
}

int PhoenixFdMedium::toGridRequests(int requests) const {
    // What the medium does not have is never asked of the grid.
    if (!emissionPresent) {
        requests &= ~MEDIUM_EMISSION;
    }
    if (!scatteringPresent) {
        requests &= ~MEDIUM_SCATTERING;
    }
    return (requests & MEDIUM_ABSORPTION ? absorptionMask : 0) | (requests & MEDIUM_EMISSION ? emissionMask : 0) |
           (requests & MEDIUM_SCATTERING ? scatteringMask : 0);
}

float PhoenixFdMedium::voxelLength(const float time) const {
    return voxelLengths.at(time);
}

MediumSample PhoenixFdMedium::sample(const Pos& position, const float stepInVoxels, const float worldLength,
                                     const int gridRequests, const float time, const bool coarse) const {
    alignas(16) std::array<std::byte, Grid::IGrid::STATE_SIZE> state{};
    const float point[3] = {position.x, position.y, position.z};
    grid.Prepare(point, state.data(), gridRequests, 0, time, coarse ? 0 : -1);

    MediumSample result;
    if (gridRequests & Grid::ABSORPTION) {
        float values[3] = {point[0], point[1], point[2]};
        grid.GetAbsorption(values, state.data(), stepInVoxels);
        const float least = std::min({values[0], values[1], values[2]});
        if (least > settings.absorptionThreshold) {
            const float grey[3] = {least, least, least};
            const Rgb share = toWide(grey) * GRID_COLOUR_SCALE;
            result.absorption = max(opticalDepth(share) / worldLength, Rgb::BLACK);
        }
    }
    if (gridRequests & Grid::EMISSION) {
        float values[3] = {point[0], point[1], point[2]};
        grid.GetEmission(values, state.data(), stepInVoxels);
        result.emission = toWide(values);
    }
    if (gridRequests & Grid::SCATTERING) {
        float values[3] = {point[0], point[1], point[2]};
        grid.GetScattering(values, state.data());
        result.scattering = toWide(values) * GRID_COLOUR_SCALE;
    }
    return result;
}

MediumSample PhoenixFdMedium::sampleAt(IShadeContext& context, const float distance, const int requests) const {
    const float time = context.getShutterTime();
    const int gridRequests = toGridRequests(requests);
    const bool counting = (gridRequests & counterMask) == counterMask;
    return marcher->sampleAt(context.getRay(), time, distance, counting, [&](const Pos& voxel) {
        return sample(voxel, 1.f, voxelLength(time), gridRequests, time, false);
    });
}

bool PhoenixFdMedium::marchRay(MediumSegmentList& result, IShadeContext& context, const float start, const float length,
                               const float maxOpticalDepth, const int requests, BlockArena& arena) const {
    const Ray ray = context.getRay();
    const float time = context.getShutterTime();
    const std::uint32_t seed = GridMarcher::seedFrom(context.getRandomPair().x);
    const bool coarse = requests & MEDIUM_COARSE;
    const int gridRequests = toGridRequests(requests);
    const bool counting = (gridRequests & counterMask) == counterMask;
    result = marcher->march(
        ray, time, start, length, maxOpticalDepth, seed, coarse ? settings.coarseStep : settings.step, false,
        [&](const Pos& position, const float gridStep, const float worldStep) {
            return sample(position, gridStep, worldStep, gridRequests, time, coarse);
        },
        counting, coarse ? 0.f : 1.f, arena);
    return true;
}

MediumCoefficients PhoenixFdMedium::evalCoefficients(IShadeContext& point, MapEvalCache*) const {
    return sampleCoefficients(*this, point, 0.f, false);
}

bool PhoenixFdMedium::sampleVoxels(VoxelMediumData& result, IShadeContext&) const {
    result.directionality = 0.f;
    result.singleBounce = false;
    // As a ray that marches in steps of that many voxels sees each point.
    const int gridRequests = toGridRequests(MEDIUM_ALL);
    // A node that grows or shrinks changes how much a voxel holds per unit of the world: then a grid is kept at each
    // sample of the node's motion.
    const bool resized =
        std::ranges::adjacent_find(voxelLengths.samples, std::not_equal_to<>()) != voxelLengths.samples.end();
    Tamrix::sampleVoxels(
        *marcher, settings.step,
        [&](const Pos& position, const float time) {
            return sample(position, settings.step, settings.step * voxelLength(time), gridRequests, time, false);
        },
        result, resized ? sampleTimes(voxelLengths) : Stack<float>());
    return true;
}

} // namespace Tamrix
