#include "tamrixmaxutils/scatter/migration.h"

#include "tamrixmaxshared/contract/scatter.h"

#include <engine/scatter.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

using Param = ScatterParam;

/// The values that older versions kept under parameters that are now removed.
struct Removed {
    enum : ParamID {
        SCALE_MIN_FACTOR = 310,
        SCALE_MAX_FACTOR = 320,
        ALIGN_TO_NORMAL = 321,
        DISPLAYED_PERCENT = 402,
        SURFACE_DENSITY = 501,
        COUNT_MODE = 502,
        VOLUME_DENSITY = 1016,
    };
};

constexpr DWORD OLDEST_VERSION = 1234;
constexpr DWORD NEWEST_KNOWN_VERSION = 1348;
constexpr int DENSITY_COUNT_MODE = 1;
constexpr int DENSITY_MODE_COUNT = 1000000;
constexpr float SMALLEST_DENSITY = 1e-6f;
constexpr float UNIT_FACTOR_TOLERANCE = 1e-4f;

bool isOn(const IParamBlock2& block, const ParamID id) {
    return block.GetInt(id, 0) != 0;
}

void setOn(IParamBlock2& block, const ParamID id, const bool on) {
    block.SetValue(id, 0, on ? TRUE : FALSE);
}

Point3 scaled(const Point3& value, const float factor) {
    return {value.x * factor, value.y * factor, value.z * factor};
}

void foldScaleFactors(IParamBlock2& block) {
    block.SetValue(Param::SCALE_MIN, 0,
                   scaled(block.GetPoint3(Param::SCALE_MIN, 0), block.GetFloat(Removed::SCALE_MIN_FACTOR, 0)));
    block.SetValue(Param::SCALE_MAX, 0,
                   scaled(block.GetPoint3(Param::SCALE_MAX, 0), block.GetFloat(Removed::SCALE_MAX_FACTOR, 0)));
    setOn(block, Param::UNIFORM_SCALING, false);
}

void takeDensityMode(IParamBlock2& block) {
    if (block.GetInt(Removed::COUNT_MODE, 0) == DENSITY_COUNT_MODE) {
        block.SetValue(Param::COUNT, 0, DENSITY_MODE_COUNT);
        setOn(block, Param::INSTANCES_USE_DENSITY, true);
    }
}

void takeNormalAlignment(IParamBlock2& block) {
    block.SetValue(Param::ALIGN_NORMAL_Z, 0, isOn(block, Removed::ALIGN_TO_NORMAL) ? 0.f : 1.f);
    if (block.GetInt(Param::SCATTER_TYPE, 0) == ScatterType::SURFACE) {
        block.SetValue(Param::SURFACE_TYPE, 0, int(Scatter::SurfaceDistribution::RANDOM));
    }
}

void splitVolumeDensity(IParamBlock2& block) {
    setOn(block, Param::INSTANCES_USE_DENSITY_VOLUME, isOn(block, Param::INSTANCES_USE_DENSITY));
    block.SetValue(Removed::VOLUME_DENSITY, 0, block.GetFloat(Removed::SURFACE_DENSITY, 0));
}

void splitCounts(IParamBlock2& block) {
    const int count = block.GetInt(Param::COUNT, 0);
    block.SetValue(Param::SURFACE_COUNT, 0, count);
    block.SetValue(Param::VOLUME_COUNT, 0, count);
}

/// The count that the block's mode takes.
int effectiveCount(const IParamBlock2& block) {
    const int type = block.GetInt(Param::SCATTER_TYPE, 0);
    if (type == ScatterType::SURFACE && block.GetInt(Param::SURFACE_TYPE, 0) == Scatter::SurfaceDistribution::RANDOM &&
        !isOn(block, Param::INSTANCES_USE_DENSITY)) {
        return block.GetInt(Param::SURFACE_COUNT, 0);
    }
    if (type == ScatterType::VOLUME && !isOn(block, Param::INSTANCES_USE_DENSITY_VOLUME)) {
        return block.GetInt(Param::VOLUME_COUNT, 0);
    }
    return block.GetInt(Param::COUNT, 0);
}

void takeDisplayedShare(IParamBlock2& block) {
    const double shown = double(block.GetFloat(Removed::DISPLAYED_PERCENT, 0)) * 0.01 * double(effectiveCount(block));
    const double clamped = std::clamp(std::trunc(shown), 0.0, double(Scatter::MAX_INSTANCE_COUNT));
    block.SetValue(Param::DISPLAY_COUNT, 0, int(std::isnan(clamped) ? 0.0 : clamped));
}

void scaleUvPercentages(IParamBlock2& block) {
    for (const ParamID id : {Param::UV_SCALE_U, Param::UV_SCALE_V, Param::UV_OFFSET_U, Param::UV_OFFSET_V}) {
        block.SetValue(id, 0, block.GetFloat(id, 0) * 0.01f);
    }
}

/// The old densities counted instances per unit of area or volume; now a count stands in a square or a cube.
void turnDensitiesIntoCells(IParamBlock2& block) {
    setOn(block, Param::LEGACY_SPLINE_POINTS, true);
    const auto convert = [&](const ParamID densityId, const ParamID countId, const ParamID sizeId, auto root) {
        const float density = block.GetFloat(densityId, 0);
        int count = 0;
        float perCell = 1.f;
        if (density >= SMALLEST_DENSITY) {
            count = block.GetInt(Param::COUNT, 0);
            perCell = float(count) / density;
        }
        block.SetValue(countId, 0, count);
        block.SetValue(sizeId, 0, root(perCell));
    };
    if (isOn(block, Param::INSTANCES_USE_DENSITY)) {
        convert(Removed::SURFACE_DENSITY, Param::SURFACE_COUNT, Param::INSTANCES_DENSITY_SQUARE_SIZE,
                [](const float value) { return std::sqrt(value); });
    }
    if (isOn(block, Param::INSTANCES_USE_DENSITY_VOLUME)) {
        convert(Removed::VOLUME_DENSITY, Param::VOLUME_COUNT, Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE,
                [](const float value) { return std::cbrt(value); });
    }
}

void keepBoundingBoxDensity(IParamBlock2& block) {
    bool weighted = false;
    for (int i = 0; i < block.Count(Param::DISTRIBUTION_OBJECTS_DENSITY); ++i) {
        weighted = weighted ||
                   std::fabs(block.GetFloat(Param::DISTRIBUTION_OBJECTS_DENSITY, 0, i) - 1.f) > UNIT_FACTOR_TOLERANCE;
    }
    setOn(block, Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY,
          block.GetInt(Param::SCATTER_TYPE, 0) == ScatterType::VOLUME &&
              isOn(block, Param::INSTANCES_USE_DENSITY_VOLUME) && weighted);
}

void clampCounts(IParamBlock2& block) {
    const auto limit = int(Scatter::MAX_INSTANCE_COUNT);
    block.SetValue(Param::COUNT, 0, std::min(block.GetInt(Param::COUNT, 0), limit));
    block.SetValue(Param::DISPLAY_COUNT, 0, std::min(block.GetInt(Param::DISPLAY_COUNT, 0), limit));
}

struct Step {
    /// The step runs for blocks saved with this version or an older one.
    DWORD upToVersion;
    void (*run)(IParamBlock2&);
};

/// Cumulative: a block runs every step from the first that its version needs.
constexpr Step STEPS[] = {
    {1234, foldScaleFactors},
    {1236, takeDensityMode},
    {1237, takeNormalAlignment},
    {1238, splitVolumeDensity},
    {1239, splitCounts},
    {1240, [](IParamBlock2& block) { setOn(block, Param::CORRELATED_JITTER, true); }},
    {1241, takeDisplayedShare},
    {1242, scaleUvPercentages},
    {1243, turnDensitiesIntoCells},
    {1244, keepBoundingBoxDensity},
    {1245, [](IParamBlock2& block) { setOn(block, Param::LEGACY_INSTANCE_TYPE_TRANSFORM, true); }},
    {1246, [](IParamBlock2& block) { setOn(block, Param::LEGACY_MATERIAL_ID_BEHAVIOR, true); }},
    {1247, clampCounts},
};

} // namespace

void migrateScatterBlock(IParamBlock2& block, DWORD savedVersion) {
    if (savedVersion < OLDEST_VERSION || savedVersion > NEWEST_KNOWN_VERSION) {
        savedVersion = OLDEST_VERSION;
    }
    if (savedVersion >= SCATTER_BLOCK_VERSION) {
        return;
    }
    for (const Step& step : STEPS) {
        if (savedVersion <= step.upToVersion) {
            step.run(block);
        }
    }
}

} // namespace Tamrix
