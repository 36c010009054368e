#include "tests/tamrixmaxutils/scatter/testscatter.h"

#include "tamrixmaxshared/contract/scatter.h"

#include <host/interface.h>
#include <host/node.h>

#include <limits>

using namespace Tamrix;

namespace Testing {

namespace {

using Param = ScatterParam;

std::vector<ParamRow> scatterRows() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        nodeParam(Param::DISTRIBUTION_OBJECTS, u"distributionObjects").table(),
        floatParam(Param::DISTRIBUTION_OBJECTS_DENSITY, u"distributionObjectsDensity", 1.f).table(),
        nodeParam(Param::SCATTERED_OBJECTS, u"scatteredObjects").table(),
        floatParam(Param::SCATTERED_OBJECTS_FREQUENCY, u"scatteredObjectsFrequency", 1.f).table(),
        texmapParam(Param::DISTRIBUTION_OBJECT_DENSITY_MAP, u"distributionObjectDensityMap"),
        texmapParam(Param::SCALE_MAP_X, u"scaleMapX"),
        texmapParam(Param::SCALE_MAP_Y, u"scaleMapY"),
        texmapParam(Param::SCALE_MAP_Z, u"scaleMapZ"),
        intParam(Param::COUNT, u"count", 1000000),
        intParam(Param::SEED, u"seed", 1),
        intParam(Param::SCATTER_TYPE, u"scatterType", ScatterType::SURFACE),
        boolParam(Param::COLLISION_DETECT, u"collisionDetect", false),
        boolParam(Param::ENABLE, u"enable", true).animatable(),
        boolParam(Param::TEMPORAL_CONSISTENCY, u"temporalConsistency", false),
        intParam(Param::REST_POSE_FRAME, u"restPoseFrame", 0),
        intParam(Param::PREVIZ_TYPE, u"previzType", ScatterPreviz::WIRE_BOX),
        floatParam(Param::POINT_CLOUD_FRACTION, u"pointCloudFraction", 0.01f),
        intParam(Param::DISPLAY_COUNT, u"displayCount", 1000),
        point3Param(Param::TRANSLATE_MIN, u"translateMin"),
        point3Param(Param::TRANSLATE_MAX, u"translateMax"),
        point3Param(Param::ROTATE_MIN, u"rotateMin"),
        point3Param(Param::ROTATE_MAX, u"rotateMax"),
        point3Param(Param::SCALE_MIN, u"scaleMin", {1.f, 1.f, 1.f}),
        point3Param(Param::SCALE_MAX, u"scaleMax", {1.f, 1.f, 1.f}),
        boolParam(Param::UNIFORM_SCALING, u"uniformScaling", true),
        point3Param(Param::LAST_RENDER_CAMERA, u"lastRenderCamera", {nan, nan, nan}),
        floatParam(Param::COLLISION_STRICTNESS, u"collisionStrictness", 1.f),
        floatParam(Param::ALIGN_NORMAL_Z, u"alignNormalZ", 0.f),
        boolParam(Param::ROTATION_STEPS_X_ENABLED, u"rotationStepsXEnabled"),
        boolParam(Param::ROTATION_STEPS_Y_ENABLED, u"rotationStepsYEnabled"),
        boolParam(Param::ROTATION_STEPS_Z_ENABLED, u"rotationStepsZEnabled"),
        boolParam(Param::TRANSLATION_STEPS_X_ENABLED, u"translationStepsXEnabled"),
        boolParam(Param::TRANSLATION_STEPS_Y_ENABLED, u"translationStepsYEnabled"),
        boolParam(Param::TRANSLATION_STEPS_Z_ENABLED, u"translationStepsZEnabled"),
        boolParam(Param::SCALE_STEPS_X_ENABLED, u"scaleStepsXEnabled"),
        boolParam(Param::SCALE_STEPS_Y_ENABLED, u"scaleStepsYEnabled"),
        boolParam(Param::SCALE_STEPS_Z_ENABLED, u"scaleStepsZEnabled"),
        floatParam(Param::ROTATION_STEP_DEGREES, u"rotationStepDegres"),
        floatParam(Param::SCALE_STEP_PERCENT, u"scaleStepPercent"),
        floatParam(Param::TRANSLATE_STEP_UNITS, u"translateStepUnits"),
        boolParam(Param::INSTANCES_USE_DENSITY, u"instancesUseDensity"),
        floatParam(Param::INSTANCES_DENSITY_SQUARE_SIZE, u"instancesDensitySquareSize", 10.f),
        boolParam(Param::INSTANCES_USE_DENSITY_VOLUME, u"instancesUseDensityVolume"),
        floatParam(Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE, u"instancesVolumeDensityCubeSize", 10.f),
        intParam(Param::SURFACE_COUNT, u"surfaceCount", 1000),
        intParam(Param::VOLUME_COUNT, u"volumeCount", 1000),
        floatParam(Param::UVJITTER_X, u"uvjitterx"),
        floatParam(Param::UVJITTER_Y, u"uvjittery"),
        intParam(Param::UV_CHANNEL, u"uvchannel", 1),
        intParam(Param::GRID_TYPE, u"gridType", 5),
        floatParam(Param::UV_SCALE_U, u"uvScaleU", 0.1f),
        floatParam(Param::UV_SCALE_V, u"uvScaleV", 0.1f),
        floatParam(Param::UV_OFFSET_U, u"uvOffsetU", 0.5f),
        floatParam(Param::UV_OFFSET_V, u"uvOffsetV", 0.5f),
        boolParam(Param::UV_PLANAR_MAP, u"uvPlanarMap"),
        boolParam(Param::UV_LOCK, u"uvLock", true),
        boolParam(Param::CORRELATED_JITTER, u"correlatedJitter"),
        floatParam(Param::SPLINE_JITTER, u"splineJitter"),
        floatParam(Param::SPLINE_OFFSET, u"splineoffset"),
        floatParam(Param::SPLINE_SPACING, u"splineSpacing", 4.f),
        intParam(Param::SURFACE_TYPE, u"surfaceType", 26),
        boolParam(Param::LEGACY, u"legacy", true),
        boolParam(Param::LEGACY_SPLINE_POINTS, u"legacySplinePoints"),
        boolParam(Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY, u"legacyBoundingBoxDistributionDensity"),
        boolParam(Param::LEGACY_INSTANCE_TYPE_TRANSFORM, u"legacyInstanceTypeTransform"),
        boolParam(Param::LEGACY_MATERIAL_ID_BEHAVIOR, u"legacyMaterialIdBehavior"),
    };
}

} // namespace

ForeignClass<TestScatter>& testScatterClass() {
    static ForeignClass<TestScatter> instance(u"TestScatter", TAMRIX_SCATTER_CLASS_ID, scatterRows());
    return instance;
}

TestScatter& createTestScatter(const MCHAR* const name) {
    ForeignClass<TestScatter>& desc = testScatterClass();
    // The scatter object's own description serves, where the plug-in has made it.
    if (!ScatterFpInterfaceDesc::instance()) {
        static ScatterFpInterfaceDesc description(&desc);
    }
    auto* const scatter = static_cast<TestScatter*>(desc.Create());
    GetCOREInterface()->CreateObjectNode(scatter, name);
    return *scatter;
}

} // namespace Testing
