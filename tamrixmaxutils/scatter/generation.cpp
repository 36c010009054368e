#include "generation.h"

#include "distribution.h"
#include "maxtexture.h"
#include "script.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/scene/nodemesh.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/triobject.h>
#include <host/viewport.h>

#include <algorithm>
#include <bit>

namespace Tamrix {

namespace {

using Param = ScatterParam;

/// Objects that give no instance type: an undefined class, and the host's dummy helper.
constexpr Class_ID EXCLUDED_INSTANCE_CLASSES[] = {Class_ID(0xFFFFFFFF, 0), Class_ID(0x876234, 0)};

/// The last field of an instance type: a quiet NaN.
constexpr std::uint32_t INSTANCE_TYPE_MARK = 0x7FC00001;

/// The maps of the block, and whether the core filters each of them.
struct MapSlot {
    ParamID id;
    int filter;
};
constexpr MapSlot MAP_SLOTS[] = {{Param::SCALE_MAP_X, 1},
                                 {Param::SCALE_MAP_Y, 1},
                                 {Param::SCALE_MAP_Z, 1},
                                 {Param::DISTRIBUTION_OBJECT_DENSITY_MAP, 0}};

/// Results of `update`.
enum UpdateResult : int { UPDATED = 0, EMPTY_INTERVAL = 2, TIME_OUTSIDE = 3, LONGER_THAN_AN_INSTANT = 4 };

/// The sizes of the record that `getInstance` fills as far as the caller provides room.
constexpr std::uint64_t RECORD_SIZE_HEAD = 8;
constexpr std::uint64_t RECORD_SIZE_MODEL = 12;
constexpr std::uint64_t RECORD_SIZE_FULL = sizeof(Scatter::InstanceRecord);

/// Ids of the published functions.
enum : FunctionID {
    FN_UPDATE = 0,
    FN_CLEAR = 1,
    FN_GET_MODEL_COUNT = 2,
    FN_GET_MODEL_NODE = 3,
    FN_GET_INSTANCE_COUNT = 4,
    FN_CONVERT_INSTANCES_TO_GEOMETRY = 5,
};

Dir toVector(const Point3& value) {
    return {value.x, value.y, value.z, 0.f};
}

bool readBool(const IParamBlock2& block, const ParamID id, const TimeValue t) {
    return block.GetInt(id, t) != 0;
}

Scatter::Stepping readStepping(const IParamBlock2& block, const ParamID step, const ParamID x, const ParamID y,
                               const ParamID z, const TimeValue t) {
    return {block.GetFloat(step, t), readBool(block, x, t), readBool(block, y, t), readBool(block, z, t)};
}

Scatter::Config::Transforms readTransforms(const IParamBlock2& block, const TimeValue t) {
    Scatter::Config::Transforms ranges;
    const auto range = [&](const ParamID min, const ParamID max, Dir& low, Dir& width) {
        low = toVector(block.GetPoint3(min, t));
        width = toVector(block.GetPoint3(max, t)) - low;
    };
    range(Param::TRANSLATE_MIN, Param::TRANSLATE_MAX, ranges.translateMin, ranges.translateRange);
    range(Param::ROTATE_MIN, Param::ROTATE_MAX, ranges.rotateMin, ranges.rotateRange);
    range(Param::SCALE_MIN, Param::SCALE_MAX, ranges.scaleMin, ranges.scaleRange);
    ranges.uniformScaling = readBool(block, Param::UNIFORM_SCALING, t);
    if (ranges.uniformScaling) {
        ranges.scaleMin = Dir(ranges.scaleMin.x);
        ranges.scaleRange = Dir(ranges.scaleRange.x);
        const bool stepsX = readBool(block, Param::SCALE_STEPS_X_ENABLED, t);
        ranges.scaleStepping = {block.GetFloat(Param::SCALE_STEP_PERCENT, t), stepsX, stepsX, stepsX};
    } else {
        ranges.scaleStepping = readStepping(block, Param::SCALE_STEP_PERCENT, Param::SCALE_STEPS_X_ENABLED,
                                            Param::SCALE_STEPS_Y_ENABLED, Param::SCALE_STEPS_Z_ENABLED, t);
    }
    ranges.rotationStepping = readStepping(block, Param::ROTATION_STEP_DEGREES, Param::ROTATION_STEPS_X_ENABLED,
                                           Param::ROTATION_STEPS_Y_ENABLED, Param::ROTATION_STEPS_Z_ENABLED, t);
    ranges.translationStepping =
        readStepping(block, Param::TRANSLATE_STEP_UNITS, Param::TRANSLATION_STEPS_X_ENABLED,
                     Param::TRANSLATION_STEPS_Y_ENABLED, Param::TRANSLATION_STEPS_Z_ENABLED, t);
    ranges.alignNormalZ = block.GetFloat(Param::ALIGN_NORMAL_Z, t);
    return ranges;
}

/// The node's Z axis: the image of its local Z, not normalised.
Dir upOf(INode& node, const TimeValue t) {
    return toDir(node.GetNodeTM(t).GetRow(2));
}

AffineTm objectToWorld(INode& node, const TimeValue t) {
    return toAffineTm(node.GetObjTMAfterWSM(t));
}

/// The identity flags of a transform: no translation, no rotation, no scale.
std::uint32_t identityFlags(const Matrix3& tm) {
    constexpr std::uint32_t POS_IDENT = 1;
    constexpr std::uint32_t ROT_IDENT = 2;
    constexpr std::uint32_t SCL_IDENT = 4;
    constexpr float TOLERANCE = 1e-6f;
    const auto near = [](const float a, const float b) { return std::abs(a - b) <= TOLERANCE; };
    std::uint32_t flags = 0;
    const Point3 translation = tm.GetTrans();
    if (translation.x == 0.f && translation.y == 0.f && translation.z == 0.f) {
        flags |= POS_IDENT;
    }
    bool diagonal = true;
    bool unitAxes = true;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row != column && tm[row][column] != 0.f) {
                diagonal = false;
            }
        }
        unitAxes = unitAxes && near(Length(tm.GetRow(row)), 1.f);
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            unitAxes = unitAxes && near(DotProd(tm.GetRow(a), tm.GetRow(b)), 0.f);
        }
    }
    if (diagonal && tm[0][0] > 0.f && tm[1][1] > 0.f && tm[2][2] > 0.f) {
        flags |= ROT_IDENT;
    }
    if (unitAxes) {
        flags |= SCL_IDENT;
    }
    return flags;
}

} // namespace

Scatter::Config ScatterGeneration::readConfig(const TimeValue t) const {
    Scatter::Config config;
    const IParamBlock2* const block = getScatterBlock();
    if (!block) {
        return config;
    }
    const bool legacy = readBool(*block, Param::LEGACY, t);
    const int type = block->GetInt(Param::SCATTER_TYPE, t);

    config.maxCount = block->GetInt(Param::COUNT, t);
    if (type == ScatterType::SURFACE || type == ScatterType::SPLINE) {
        config.count = block->GetInt(Param::SURFACE_COUNT, t);
        const float side = block->GetFloat(Param::INSTANCES_DENSITY_SQUARE_SIZE, t);
        config.density = float(config.count) / std::max(1e-6f, side * side);
        config.useDensity = readBool(*block, Param::INSTANCES_USE_DENSITY, t) ? 1 : 0;
    } else if (type == ScatterType::VOLUME) {
        config.count = block->GetInt(Param::VOLUME_COUNT, t);
        const float side = block->GetFloat(Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE, t);
        config.density = float(config.count) / std::max(1e-6f, side * side * side);
        config.useDensity = readBool(*block, Param::INSTANCES_USE_DENSITY_VOLUME, t) ? 1 : 0;
    }
    config.alwaysOne = 1;
    config.seed = block->GetInt(Param::SEED, t);
    config.scatterType = type;
    config.surfaceType = block->GetInt(Param::SURFACE_TYPE, t);
    config.legacyBoundingBoxDistributionDensity =
        legacy && readBool(*block, Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY, t);
    config.gridType = block->GetInt(Param::GRID_TYPE, t);

    const bool uvLock = readBool(*block, Param::UV_LOCK, t);
    config.uvJitterU = block->GetFloat(Param::UVJITTER_X, t);
    config.uvJitterV = uvLock ? config.uvJitterU : block->GetFloat(Param::UVJITTER_Y, t);
    config.uvScaleU = block->GetFloat(Param::UV_SCALE_U, t);
    config.uvScaleV = uvLock ? config.uvScaleU : block->GetFloat(Param::UV_SCALE_V, t);
    config.uvOffsetU = block->GetFloat(Param::UV_OFFSET_U, t);
    config.uvOffsetV = uvLock ? config.uvOffsetU : block->GetFloat(Param::UV_OFFSET_V, t);
    config.mapChannel = readBool(*block, Param::UV_PLANAR_MAP, t) ? 0 : block->GetInt(Param::UV_CHANNEL, t);
    config.correlatedJitter = legacy && readBool(*block, Param::CORRELATED_JITTER, t);
    config.legacyMaterialIdBehavior = legacy && readBool(*block, Param::LEGACY_MATERIAL_ID_BEHAVIOR, t);

    config.splineSpacing = block->GetFloat(Param::SPLINE_SPACING, t);
    config.splineJitter = block->GetFloat(Param::SPLINE_JITTER, t);
    config.splineOffset = block->GetFloat(Param::SPLINE_OFFSET, t);
    config.legacySplinePoints = legacy && readBool(*block, Param::LEGACY_SPLINE_POINTS, t);

    config.transforms = readTransforms(*block, t);
    config.avoidCollisions = readBool(*block, Param::COLLISION_DETECT, t);
    config.collisionSpacing = block->GetFloat(Param::COLLISION_STRICTNESS, t);
    config.lastRenderCamera = toVector(block->GetPoint3(Param::LAST_RENDER_CAMERA, t));
    config.displayCount = block->GetInt(Param::DISPLAY_COUNT, t);
    config.previzType = block->GetInt(Param::PREVIZ_TYPE, t);
    config.pointCloudFraction = block->GetFloat(Param::POINT_CLOUD_FRACTION, t);
    config.temporalConsistency = readBool(*block, Param::TEMPORAL_CONSISTENCY, t);
    config.restPoseFrame = block->GetInt(Param::REST_POSE_FRAME, t);
    return config;
}

Stack<Scatter::InstanceType> ScatterGeneration::buildInstanceTypes(const TimeValue t) const {
    Stack<Scatter::InstanceType> types;
    const IParamBlock2* const block = getScatterBlock();
    if (!block) {
        return types;
    }
    const int count = block->Count(Param::SCATTERED_OBJECTS);
    const bool weighted = block->Count(Param::SCATTERED_OBJECTS_FREQUENCY) > 1;
    const bool legacyTransform =
        readBool(*block, Param::LEGACY, t) && readBool(*block, Param::LEGACY_INSTANCE_TYPE_TRANSFORM, t);
    for (int i = 0; i < count; ++i) {
        INode* const node = block->GetINode(Param::SCATTERED_OBJECTS, t, i);
        if (!node) {
            continue;
        }
        ::Object* const object = node->EvalWorldState(t).obj;
        if (!object ||
            std::ranges::find(EXCLUDED_INSTANCE_CLASSES, object->ClassID()) != std::end(EXCLUDED_INSTANCE_CLASSES)) {
            continue;
        }
        const Matrix3 nodeTm = node->GetNodeTM(t);
        const Point3 pivotOffset = node->GetObjectTM(t).GetTrans() - nodeTm.GetTrans();

        Scatter::InstanceType& type = types.emplace();
        if (legacyTransform) {
            type.offset = toAffineTm(nodeTm);
            type.offset.setTranslation(toPos(pivotOffset));
        } else {
            type.offset = AffineTm::translation(toDir(pivotOffset));
        }
        Box3 box;
        object->GetLocalBoundBox(t, node, &GetCOREInterface()->GetActiveViewExp(), box);
        type.boxMin =
            Dir(std::min(box.pmin.x, box.pmax.x), std::min(box.pmin.y, box.pmax.y), std::min(box.pmin.z, box.pmax.z));
        type.boxMax =
            Dir(std::max(box.pmin.x, box.pmax.x), std::max(box.pmin.y, box.pmax.y), std::max(box.pmin.z, box.pmax.z));
        type.node = node;
        type.frequency = weighted ? block->GetFloat(Param::SCATTERED_OBJECTS_FREQUENCY, t, i) : 1.f;
        type.reserved = INSTANCE_TYPE_MARK;
    }
    return types;
}

void ScatterGeneration::regenerate(const Interval interval, const TimeValue t, const bool forceFull) {
    IParamBlock2* const block = getScatterBlock();
    if (!block || block->Count(Param::DISTRIBUTION_OBJECTS) != block->Count(Param::DISTRIBUTION_OBJECTS_DENSITY) ||
        block->Count(Param::SCATTERED_OBJECTS) != block->Count(Param::SCATTERED_OBJECTS_FREQUENCY)) {
        // A block in the middle of an edit of its lists.
        return;
    }
    const int distributionCount = block->Count(Param::DISTRIBUTION_OBJECTS);
    const int scatteredCount = block->Count(Param::SCATTERED_OBJECTS);
    generatedInterval = interval;
    config = readConfig(t);
    displayDataStale = true;
    validity = getScatterValidity(t);
    displayOrder.clear();

    const bool morphing = !forceFull && config.temporalConsistency && !regenerateNeeded;
    const TimeValue buildTime = config.temporalConsistency ? TimeValue(config.restPoseFrame) : t;

    if (distributionCount < 1 || scatteredCount < 1 || !readBool(*block, Param::ENABLE, 0)) {
        regenerateNeeded = true;
        core.clear();
        inputSources.clear();
        return;
    }
    if (morphing) {
        morphOntoCurrentPose(*block, t);
        return;
    }

    const int scatterType = block->GetInt(Param::SCATTER_TYPE, t);
    const int densityEntries = block->Count(Param::DISTRIBUTION_OBJECTS_DENSITY);
    const bool densityFactors = (scatterType == ScatterType::SURFACE &&
                                 block->GetInt(Param::SURFACE_TYPE, t) == Scatter::SurfaceDistribution::RANDOM &&
                                 (densityEntries > 1 || readBool(*block, Param::INSTANCES_USE_DENSITY, t))) ||
                                (scatterType == ScatterType::VOLUME &&
                                 (densityEntries > 1 || readBool(*block, Param::INSTANCES_USE_DENSITY_VOLUME, t)));

    Stack<Scatter::DistributionObjectInput> surfaces;
    Stack<Scatter::SplineObjectInput> lines;
    inputSources.clear();
    for (int n = 0; n < distributionCount; ++n) {
        INode* const node = block->GetINode(Param::DISTRIBUTION_OBJECTS, t, n);
        if (!node) {
            continue;
        }
        const bool alongLines = block->GetInt(Param::SCATTER_TYPE, buildTime) == ScatterType::SPLINE;
        // This node's own line inputs: the current pose of line i belongs to the i-th of them and no other record.
        const int firstLine = lines.size();
        if (!alongLines) {
            const TriObjectPtr mesh = Utils::getTriObject(node, buildTime);
            if (!mesh) {
                continue;
            }
            Stack<Scatter::DistributionTriangle> triangles = buildDistributionTriangles(mesh->GetMesh());
            if (triangles.isEmpty()) {
                continue;
            }
            inputSources.push({n, 0});
            Scatter::DistributionObjectInput& input = surfaces.emplace();
            input.triangles = std::move(triangles);
            input.transform = objectToWorld(*node, buildTime);
            input.scaleMapX = makeScatterMap(block->GetTexmap(Param::SCALE_MAP_X, t), 1);
            input.scaleMapY = makeScatterMap(block->GetTexmap(Param::SCALE_MAP_Y, t), 1);
            input.scaleMapZ = makeScatterMap(block->GetTexmap(Param::SCALE_MAP_Z, t), 1);
            input.densityMap = makeScatterMap(block->GetTexmap(Param::DISTRIBUTION_OBJECT_DENSITY_MAP, t), 0);
            input.densityFactor =
                densityFactors ? block->GetFloat(Param::DISTRIBUTION_OBJECTS_DENSITY, buildTime, n) : 1.f;
        } else {
            const PolyShape shape = nodeToPolyShape(node, buildTime);
            if (shape.lines.empty()) {
                continue;
            }
            const Dir up = upOf(*node, buildTime);
            const AffineTm transform = objectToWorld(*node, buildTime);
            for (int line = 0; line < int(shape.lines.size()); ++line) {
                inputSources.push({n, line});
                Scatter::SplineObjectInput& input = lines.emplace();
                input.up = up;
                input.segments = splineSegments(shape, line);
                input.transform = transform;
            }
        }
        if (buildTime == t) {
            continue;
        }
        if (alongLines) {
            const PolyShape shape = nodeToPolyShape(node, t);
            const AffineTm transform = objectToWorld(*node, t);
            const int ownLines = lines.size() - firstLine;
            for (int line = 0; line < std::min(int(shape.lines.size()), ownLines); ++line) {
                Scatter::SplineObjectInput& input = lines[firstLine + line];
                input.currentSegments = splineSegments(shape, line);
                input.currentTransform = transform;
                input.hasCurrent = true;
            }
        } else {
            const TriObjectPtr mesh = Utils::getTriObject(node, t);
            if (!mesh) {
                continue;
            }
            Stack<Scatter::MorphTriangle> triangles = buildMorphTriangles(mesh->GetMesh());
            if (triangles.isEmpty()) {
                continue;
            }
            Scatter::DistributionObjectInput& input = surfaces.back();
            input.currentTriangles = std::move(triangles);
            input.currentTransform = objectToWorld(*node, t);
            input.hasCurrent = true;
        }
    }
    regenerateNeeded = false;
    prepareMaps(*block, t);
    core.generate(buildInstanceTypes(t), surfaces, config, lines);
}

void ScatterGeneration::prepareMaps(IParamBlock2& block, const TimeValue t) {
    for (const MapSlot& slot : MAP_SLOTS) {
        if (Texmap* const map = block.GetTexmap(slot.id, 0)) {
            Interval mapValidity = NEVER;
            map->Update(t, mapValidity);
            map->LoadMapFiles(t);
        }
    }
}

void ScatterGeneration::morphOntoCurrentPose(IParamBlock2& block, const TimeValue t) {
    // One entry for every input of the full generation, also where its node now gives nothing to stand on: an empty
    // entry leaves that input's instances where they are, and the others keep to their own geometry.
    const bool alongLines = block.GetInt(Param::SCATTER_TYPE, TimeValue(config.restPoseFrame)) == ScatterType::SPLINE;
    Stack<Scatter::DistributionObjectMorphing> movedSurfaces;
    Stack<Scatter::SplineObjectMorphing> movedLines;
    int shapeNode = -1;
    PolyShape shape;
    for (const InputSource& source : inputSources) {
        INode* const node = block.GetINode(Param::DISTRIBUTION_OBJECTS, t, source.node);
        const AffineTm transform = node ? objectToWorld(*node, t) : AffineTm();
        if (alongLines) {
            if (source.node != shapeNode) {
                shapeNode = source.node;
                shape = node ? nodeToPolyShape(node, t) : PolyShape();
            }
            movedLines.push({source.line < int(shape.lines.size()) ? splineSegments(shape, source.line)
                                                                   : Stack<Scatter::SplineSegment>(),
                             transform});
        } else {
            const TriObjectPtr mesh = node ? Utils::getTriObject(node, t) : TriObjectPtr();
            movedSurfaces.push(
                {mesh ? buildMorphTriangles(mesh->GetMesh()) : Stack<Scatter::MorphTriangle>(), transform});
        }
    }
    regenerateNeeded = false;
    prepareMaps(block, t);
    core.morph(movedSurfaces, movedLines);
}

const Scatter::Instance& ScatterGeneration::getDisplayedInstance(const int i) {
    const std::int64_t count = core.getInstances().size();
    if (displayOrder.size() != count) {
        displayOrder.resize(count);
        for (std::int64_t k = 0; k < count; ++k) {
            displayOrder[k] = std::int32_t(k);
        }
        // The output step of PCG32 (XSH-RR) on the advanced state; the same seed and count give the same order.
        std::uint64_t state = std::uint64_t(std::int64_t(config.seed) + 3113);
        for (std::int64_t j = 0; j < count; ++j) {
            state = state * 6364136223846793005ull + 1;
            const auto x = std::uint32_t(((state >> 18) ^ state) >> 27);
            const auto r = int(state >> 59);
            const std::uint32_t v = std::rotr(x, r);
            std::swap(displayOrder[j], displayOrder[std::int64_t(v % std::uint64_t(count))]);
        }
    }
    return core.getInstances()[displayOrder[i]];
}

AffineTm ScatterGeneration::getInstanceTransform(const std::int64_t index) const {
    return core.getTransform(core.getInstances()[index], config.transforms);
}

BaseInterface* ScatterGeneration::getScatterInterface(const Interface_ID id) {
    return Scatter::FpInterface::GetInterface(id);
}

int ScatterGeneration::update(const Interval timeInterval, const TimeValue referenceTime) {
    // In 32-bit ticks, as the script passes them: the unbounded interval wraps to an empty one.
    const auto span = std::int32_t(std::uint32_t(timeInterval.End()) - std::uint32_t(timeInterval.Start()) + 1u);
    if (span < 1) {
        return EMPTY_INTERVAL;
    }
    if (referenceTime < timeInterval.Start() || referenceTime > timeInterval.End()) {
        return TIME_OUTSIDE;
    }
    if (span > 1) {
        return LONGER_THAN_AN_INSTANT;
    }
    if (IParamBlock2* const block = getScatterBlock()) {
        Matrix3 worldToView;
        GetCOREInterface()->GetActiveViewExp().GetAffineTM(worldToView);
        block->SetValue(Param::LAST_RENDER_CAMERA, 0, worldToView.GetRow(3));
    }
    regenerate(timeInterval, referenceTime, false);
    return UPDATED;
}

bool ScatterGeneration::clear() {
    // The renderer has read what it needs; the result stays for the viewports and the next render.
    return false;
}

int ScatterGeneration::getModelCount() {
    return int(core.getInstanceTypes().size());
}

INode* ScatterGeneration::getModelNode(const int index) {
    return index >= 0 && index < getModelCount() ? core.getInstanceTypes()[index].node : nullptr;
}

int ScatterGeneration::getInstanceCount() {
    return int(core.getInstances().size());
}

bool ScatterGeneration::getInstance(const int index, const TimeValue time, Scatter::InstanceRecord& record) {
    if (index < 0 || index >= getInstanceCount() || !generatedInterval.InInterval(time) ||
        record.size < RECORD_SIZE_HEAD) {
        return false;
    }
    const Scatter::Instance& instance = core.getInstances()[index];
    const AffineTm transform = core.getTransform(instance, config.transforms);
    const float determinant = transform.determinant();
    if (determinant == 0.f || std::isnan(determinant)) {
        return false;
    }
    const std::uint64_t room = record.size;
    record.size = RECORD_SIZE_HEAD;
    if (room >= RECORD_SIZE_MODEL) {
        record.modelIndex = instance.typeIndex;
        record.size = RECORD_SIZE_MODEL;
    }
    if (room >= RECORD_SIZE_FULL) {
        record.transform = toMatrix3(transform);
        record.transformFlags = identityFlags(record.transform);
        record.size = RECORD_SIZE_FULL;
    }
    return true;
}

FPInterfaceDesc* ScatterGeneration::GetDesc() {
    return ScatterFpInterfaceDesc::instance();
}

FPStatus ScatterGeneration::_dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* const params) {
    switch (id) {
    case FN_UPDATE:
        result.Load(TYPE_INT, update(params->params[0].intvl, params->params[1].i));
        return FPS_OK;
    case FN_CLEAR:
        clear();
        return FPS_OK;
    case FN_GET_MODEL_COUNT:
        result.Load(TYPE_INT, getModelCount());
        return FPS_OK;
    case FN_GET_MODEL_NODE:
        result.Load(TYPE_INODE, getModelNode(params->params[0].i));
        return FPS_OK;
    case FN_GET_INSTANCE_COUNT:
        result.Load(TYPE_INT, getInstanceCount());
        return FPS_OK;
    case FN_CONVERT_INSTANCES_TO_GEOMETRY:
        result.Load(TYPE_INT, convertInstancesToGeometry(params->params[0].i));
        return FPS_OK;
    default:
        return FPS_NO_SUCH_FUNCTION;
    }
}

} // namespace Tamrix
