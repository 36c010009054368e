// The scatter's parameter block "TamrixScatterPb", its accessor and the validator of its two node lists.

#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/proxy.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/scatter/migration.h"
#include "tamrixmaxutils/scatter/rollouts.h"
#include "tamrixmaxutils/scatter/scatter.h"
#include "tamrixmaxutils/scatter/script.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/math/scalar.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/parammap.h>

#include <algorithm>
#include <limits>

namespace Tamrix {

namespace {

using Param = ScatterParam;
using R = ScatterRollout;

/// A percentage's range, given in stored fractions.
constexpr double PERCENT = 100.0;

constexpr ParamID REGENERATING_PARAMS[] = {
    Param::DISTRIBUTION_OBJECTS,
    Param::SCATTERED_OBJECTS,
    Param::DISTRIBUTION_OBJECT_DENSITY_MAP,
    Param::SCALE_MAP_X,
    Param::SCALE_MAP_Y,
    Param::SCALE_MAP_Z,
    Param::COUNT,
    Param::SEED,
    Param::COLLISION_DETECT,
    Param::ENABLE,
    Param::TEMPORAL_CONSISTENCY,
    Param::REST_POSE_FRAME,
    Param::COLLISION_STRICTNESS,
    Param::INSTANCES_DENSITY_SQUARE_SIZE,
    Param::UVJITTER_X,
    Param::UVJITTER_Y,
    Param::UV_CHANNEL,
    Param::GRID_TYPE,
    Param::UV_SCALE_U,
    Param::UV_SCALE_V,
    Param::UV_OFFSET_U,
    Param::UV_OFFSET_V,
    Param::UV_PLANAR_MAP,
    Param::SURFACE_COUNT,
    Param::VOLUME_COUNT,
    Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE,
    Param::SPLINE_JITTER,
    Param::SPLINE_OFFSET,
    Param::UV_LOCK,
    Param::SPLINE_SPACING,
    Param::LEGACY,
    Param::CORRELATED_JITTER,
    Param::LEGACY_SPLINE_POINTS,
    Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY,
    Param::LEGACY_INSTANCE_TYPE_TRANSFORM,
    Param::LEGACY_MATERIAL_ID_BEHAVIOR,
};

/// These also change which per-object spinners take effect.
constexpr ParamID COUNTING_PARAMS[] = {
    Param::DISTRIBUTION_OBJECTS_DENSITY, Param::SCATTERED_OBJECTS_FREQUENCY,  Param::SCATTER_TYPE,
    Param::INSTANCES_USE_DENSITY,        Param::INSTANCES_USE_DENSITY_VOLUME, Param::SURFACE_TYPE,
};

/// The random transformations are applied when a transform is read, so only collisions need a new generation.
constexpr ParamID TRANSFORM_PARAMS[] = {
    Param::TRANSLATE_MIN,
    Param::TRANSLATE_MAX,
    Param::ROTATE_MIN,
    Param::ROTATE_MAX,
    Param::SCALE_MIN,
    Param::SCALE_MAX,
    Param::UNIFORM_SCALING,
    Param::ALIGN_NORMAL_Z,
    Param::ROTATION_STEPS_X_ENABLED,
    Param::ROTATION_STEPS_Y_ENABLED,
    Param::ROTATION_STEPS_Z_ENABLED,
    Param::TRANSLATION_STEPS_X_ENABLED,
    Param::TRANSLATION_STEPS_Y_ENABLED,
    Param::TRANSLATION_STEPS_Z_ENABLED,
    Param::SCALE_STEPS_X_ENABLED,
    Param::SCALE_STEPS_Y_ENABLED,
    Param::SCALE_STEPS_Z_ENABLED,
    Param::ROTATION_STEP_DEGREES,
    Param::SCALE_STEP_PERCENT,
    Param::TRANSLATE_STEP_UNITS,
};

bool isIn(const ParamID id, const std::span<const ParamID> ids) {
    return std::ranges::find(ids, id) != ids.end();
}

/// A node that the validator refused leaves an empty entry where it was added: the list keeps none, and an entry of
/// its factor that was added before it goes too, so that the two lists stay side by side. True when one went.
bool dropRefusedNodes(IParamBlock2& block, const ParamID list, const int at, const int count) {
    const ParamID factors = list == Param::DISTRIBUTION_OBJECTS ? ParamID(Param::DISTRIBUTION_OBJECTS_DENSITY)
                            : list == Param::SCATTERED_OBJECTS  ? ParamID(Param::SCATTERED_OBJECTS_FREQUENCY)
                                                                : ParamID(-1);
    if (factors == ParamID(-1)) {
        return false;
    }
    bool dropped = false;
    for (int i = std::min(at + count, block.Count(list)) - 1; i >= at; --i) {
        if (!block.GetINode(list, 0, i)) {
            block.Delete(list, i, 1);
            if (block.Count(factors) > block.Count(list) && i < block.Count(factors)) {
                block.Delete(factors, i, 1);
            }
            dropped = true;
        }
    }
    return dropped;
}

class ScatterAccessor final : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t) override {
        auto* const scatter = dynamic_cast<ScatterObject*>(owner);
        if (!scatter || scatter->migrating) {
            return;
        }
        IParamBlock2& block = *scatter->GetParamBlock(0);
        if (id == Param::SURFACE_TYPE || id == Param::INSTANCES_USE_DENSITY ||
            id == Param::INSTANCES_USE_DENSITY_VOLUME) {
            block.GetDesc()->InvalidateUI();
        }
        if (id == Param::SCATTER_TYPE) {
            if (IParamMap2* const map = block.GetMap(R::OBJECTS)) {
                showScatterModeRollout(map, block.GetInt(Param::SCATTER_TYPE, t));
                block.GetDesc()->InvalidateUI();
            }
        }
        if (isIn(id, COUNTING_PARAMS)) {
            scatter->regenerate(Interval(t, t), t, true);
            updateScatterTabSpinners(t);
        } else if (isIn(id, TRANSFORM_PARAMS)) {
            if (block.GetInt(Param::COLLISION_DETECT, 0) != 0) {
                scatter->regenerate(Interval(t, t), t, true);
            }
        } else if (isIn(id, REGENERATING_PARAMS)) {
            scatter->regenerate(Interval(t, t), t, true);
        } else {
            TAMRIX_STOP();
        }
    }

    void TabChanged(const tab_changes change, Tab<PB2Value>*, ReferenceMaker* const owner, const ParamID id,
                    const int tabIndex, const int count) override {
        auto* const scatter = dynamic_cast<ScatterObject*>(owner);
        if (!scatter || id < Param::DISTRIBUTION_OBJECTS || id > Param::SCATTERED_OBJECTS_FREQUENCY) {
            return;
        }
        // Removing them regenerates the scatter already.
        if ((change == tab_append || change == tab_insert) &&
            dropRefusedNodes(*scatter->GetParamBlock(0), id, tabIndex, count)) {
            return;
        }
        if (change == tab_ref_deleted) {
            // The result may still name the deleted node: nothing may use it until the next generation.
            if (id == Param::DISTRIBUTION_OBJECTS || id == Param::SCATTERED_OBJECTS) {
                scatter->forgetResult();
            }
            return;
        }
        if (change == tab_append || change == tab_delete || change == tab_setcount) {
            const TimeValue t = GetCOREInterface()->GetTime();
            scatter->regenerate(Interval(t, t), t, true);
            updateScatterTabSpinners(t);
        }
    }
};

/// Lets into the lists only nodes whose objects become triangles; the instanced list also takes proxies and lights.
class TriMeshNodeValidator final : public PBValidator {
public:
    BOOL Validate(PB2Value&) override { TAMRIX_STOP(); }

    BOOL Validate(PB2Value& value, ReferenceMaker*, const ParamID id, int) override {
        auto* const node = dynamic_cast<INode*>(value.r);
        if (!node) {
            return FALSE;
        }
        ::Object* const object = node->EvalWorldState(GetCOREInterface()->GetTime(), TRUE).obj;
        if (!object) {
            return FALSE;
        }
        if (id == Param::SCATTERED_OBJECTS &&
            (object->ClassID() == PROXY_CLASS_ID || object->ClassID() == TAMRIX_LIGHT_CLASS_ID)) {
            return TRUE;
        }
        return object->CanConvertToType(triObjectClassID) ? TRUE : FALSE;
    }
};

ScatterAccessor accessor;
TriMeshNodeValidator validator;

/// The flags of most live parameters: animatable, and a new object starts from the default.
ParamRow live(ParamRow row) {
    return std::move(row.animatable().resetDefault().accessor(&accessor));
}

/// Kept so that older scenes load; the migration reads some of them one last time.
ParamRow removed(const ParamID id, const ParamType2 type) {
    return std::move(obsoleteParam(id, type).invisible().animatable());
}

ParamRow point3Spinners(ParamRow row, const MapID rollout, const int firstEdit) {
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(firstEdit + i);
    }
    return std::move(row.spinners(rollout, std::move(ids)));
}

/// Whether a random transformation of one kind ("rotation", "translation", "scale") steps along one axis ("X", "Y",
/// "Z"). Scripts know it as "rotationStepsXEnabled", the block as "discreteRotationX"; its check box shows the axis.
ParamRow stepSwitch(const ParamID id, const String& kind, const String& axis, const int checkBox) {
    const String capitalized = kind.getSubstr(0, 1).toUpperCaseCopy() + kind.getSubstr(1);
    return live(boolParam(id, toMstr(kind + u"Steps" + axis + u"Enabled"))
                    .localName(toMstr(String(u"discrete") + capitalized + axis))
                    .checkBox(R::TRANSFORMATIONS, checkBox)
                    .caption(toMstr(axis)));
}

/// The grey map that multiplies the instances' scale along one axis ("X", "Y", "Z"); scripts know it as "Scale Map X".
ParamRow scaleMap(const ParamID id, const String& axis, const int button) {
    return std::move(texmapParam(id, toMstr(u"Scale Map " + axis))
                         .subAnim()
                         .accessor(&accessor)
                         .localName(toMstr(u"scaleMap" + axis))
                         .texmapButton(R::TRANSFORMATIONS, button)
                         .tooltip(u"Grayscale map that multiplies the scale of this axis (white means 1, no change to "
                                  u"scaling; black means 0, so instances would have zero scale)."));
}

const float INF = INFINITE_FLOAT;

const MCHAR* const UV_SCALE_TOOLTIP = u"Scales the UVW space pattern - 100% scale creates a pattern of just 1 instance "
                                      u"per the 0-1 UV space. 50% scale repeats this pattern 2 times in both U and V, "
                                      u"etc.";
const MCHAR* const UV_JITTER_TOOLTIP = u"Randomly jitters each instance in the U or V axis, with 0% being entirely "
                                       u"deterministic placement (no jitter) and 100% being entirely random placement.";
const MCHAR* const UV_OFFSET_TOOLTIP = u"Offsets the pattern in the UVW space. Each 100% added or subtracted moves the "
                                       u"pattern by one entire repetition - which means that e.g. 0% and 100% offsets "
                                       u"will yield the same result.";

// clang-format off
const ParamRow SCATTER_PARAMS[] = {
    nodeParam(Param::DISTRIBUTION_OBJECTS, u"distributionObjects").table().accessor(&accessor).validator(&validator)
        .localName(u"distributionObjects").nodeListBox(R::OBJECTS, 5171),
    floatParam(Param::DISTRIBUTION_OBJECTS_DENSITY, u"distributionObjectsDensity", 1.f).table().animatable()
        .accessor(&accessor).range(0.f, INF).localName(u"distributionObjectsDensity"),
    nodeParam(Param::SCATTERED_OBJECTS, u"scatteredObjects").table().accessor(&accessor).validator(&validator)
        .localName(u"scatteredObjects").nodeListBox(R::OBJECTS, 5398),
    floatParam(Param::SCATTERED_OBJECTS_FREQUENCY, u"scatteredObjectsFrequency", 1.f).table().animatable()
        .accessor(&accessor).range(0.f, INF).localName(u"scatteredObjectsFrequency"),
    removed(203, TYPE_INT),
    live(intParam(Param::COUNT, u"count", 1000000).range(1, 150000000).localName(u"scatterCount")
        .spinner(R::SCATTERING, 5416, 5417).editType(EDITTYPE_INT).caption(u"Max. limit:")
        .tooltip(u"Limits the maximum number of instances created. Note that there is always another mode-dependent "
                 u"parameter (spacing, density, scaling, or count) which determines how many instances to create; "
                 u"this parameter is intended as a constant value \"safety measure\" to prevent crashes/freezes from "
                 u"creating too many instances, e.g. when the user sets the density too high.")),
    live(intParam(Param::SEED, u"seed", 1).range(1, 31337).localName(u"randomSeed")
        .spinner(R::SCATTERING, 5419, 5420).editType(EDITTYPE_INT).caption(u"Rnd seed:")
        .tooltip(u"Determines the particular random distribution used. Changing the value makes random permutations "
                 u"of the scattered objects.")),
    live(intParam(Param::SCATTER_TYPE, u"scatterType", ScatterType::SURFACE).range(66, 68).localName(u"scatterType")
        .comboBox(R::SCATTERING, 5421, {{u"1D - On splines", ScatterType::SPLINE},
                                       {u"2D - On surfaces", ScatterType::SURFACE},
                                       {u"3D - In bounding box", ScatterType::VOLUME}})
        .tooltip(u"Choose between scattering along splines, on geometry surfaces, or in the volumes of the object's "
                 u"bounding box.")),
    removed(301, TYPE_WORLD), removed(302, TYPE_WORLD), removed(303, TYPE_WORLD),
    removed(311, TYPE_WORLD), removed(312, TYPE_WORLD), removed(313, TYPE_WORLD),
    removed(304, TYPE_FLOAT), removed(305, TYPE_FLOAT), removed(306, TYPE_FLOAT),
    removed(314, TYPE_FLOAT), removed(315, TYPE_FLOAT), removed(316, TYPE_FLOAT),
    removed(307, TYPE_FLOAT), removed(308, TYPE_FLOAT), removed(309, TYPE_FLOAT),
    removed(317, TYPE_FLOAT), removed(318, TYPE_FLOAT), removed(319, TYPE_FLOAT),
    removed(310, TYPE_FLOAT), removed(320, TYPE_FLOAT), removed(321, TYPE_BOOL),
    intParam(Param::PREVIZ_TYPE, u"previzType", ScatterPreviz::WIRE_BOX).animatable().resetDefault().range(0, 5)
        .localName(u"previzType")
        .comboBox(R::VIEWPORT_DISPLAY, 5418, {{u"None", ScatterPreviz::NONE}, {u"Dot", ScatterPreviz::DOT},
                                             {u"Box", ScatterPreviz::BOX}, {u"Wire box", ScatterPreviz::WIRE_BOX},
                                             {u"Full", ScatterPreviz::FULL},
                                             {u"Point cloud", ScatterPreviz::POINT_CLOUD}})
        .caption(u"Previz type:")
        .tooltip(u"Selects how to display scattered instances in the viewport. Affects viewport performance."),
    // Visible in the track view, unlike the other removed ones; the migration reads it as the shown percentage.
    floatParam(402, u"removedParam").animatable().localName(u"removedParam"),
    removed(403, TYPE_BOOL),
    floatParam(Param::ICON_SIZE, u"iconSize", 1.f).animatable().resetDefault().range(0.0001f, INF)
        .localName(u"iconSize").spinner(R::VIEWPORT_DISPLAY, 5414, 5415).caption(u"Icon size:")
        .tooltip(u"Set the display size of this Scatter object's gizmo."),
    point3Spinners(live(point3Param(Param::TRANSLATE_MIN, u"translateMin").dimension(ParamDimension::WORLD)
        .range(-INF, INF).localName(u"translationFrom")), R::TRANSFORMATIONS, 5448),
    point3Spinners(live(point3Param(Param::TRANSLATE_MAX, u"translateMax").dimension(ParamDimension::WORLD)
        .range(-INF, INF).localName(u"translationTo")), R::TRANSFORMATIONS, 5454),
    point3Spinners(live(point3Param(Param::ROTATE_MIN, u"rotateMin").dimension(ParamDimension::ANGLE)
        .range(-INF, INF).localName(u"rotationFrom")), R::TRANSFORMATIONS, 5424),
    point3Spinners(live(point3Param(Param::ROTATE_MAX, u"rotateMax").dimension(ParamDimension::ANGLE)
        .range(-INF, INF).localName(u"rotationTo")), R::TRANSFORMATIONS, 5430),
    point3Spinners(live(point3Param(Param::SCALE_MIN, u"scaleMin", {1.f, 1.f, 1.f})
        .dimension(ParamDimension::PERCENT).range(-INF, INF).localName(u"scaleFrom")), R::TRANSFORMATIONS, 5436),
    point3Spinners(live(point3Param(Param::SCALE_MAX, u"scaleMax", {1.f, 1.f, 1.f})
        .dimension(ParamDimension::PERCENT).range(-INF, INF).localName(u"scaleTo")), R::TRANSFORMATIONS, 5442),
    boolParam(Param::UNIFORM_SCALING, u"Uniform Scaling", true).resetDefault().accessor(&accessor)
        .localName(u"uniformScale").checkBox(R::TRANSFORMATIONS, 5915).caption(u"Uniform scale")
        .tooltip(u"When enabled, all 3 axes are scaled using the values for the X axis. When disabled, each axis uses "
                 u"independent values."),
    texmapParam(Param::DISTRIBUTION_OBJECT_DENSITY_MAP, u"distributionObjectDensityMap").subAnim().accessor(&accessor)
        .localName(u"distributionDensity").texmapButton(R::SURFACE, 5807)
        .tooltip(u"Allows controlling instance density by a grayscale map. White areas get scattered with maximum "
                 u"density, black areas get scattered with zero density."),
    scaleMap(Param::SCALE_MAP_X, u"X", 5808),
    scaleMap(Param::SCALE_MAP_Y, u"Y", 5913),
    scaleMap(Param::SCALE_MAP_Z, u"Z", 5911),
    live(boolParam(Param::COLLISION_DETECT, u"Collision Detect", false).localName(u"collisionDetect")
        .checkBox(R::SCATTERING, 5814).caption(u"Enable").group(u"Avoid collisions")
        .tooltip(u"When enabled, instances that would collide with others will be discarded, resulting in no "
                 u"overlaps between instances. Note that when using this feature, the real number of created "
                 u"instances may be lower than the number specified in the settings.")),
    point3Param(Param::LAST_RENDER_CAMERA, u"lastRenderCamera", {std::bit_cast<float>(0x7FC00001u),
                                                                 std::bit_cast<float>(0x7FC00001u),
                                                                 std::bit_cast<float>(0x7FC00001u)})
        .animatable().resetDefault().localName(u"lastRenderCamera"),
    live(boolParam(Param::ENABLE, u"enable", true).localName(u"enable").checkBox(R::SCATTERING, 5816)
        .caption(u"Enable")),
    live(percentParam(Param::COLLISION_STRICTNESS, u"collisionStrictness", 1.f).range(1.0 * PERCENT, 10000.0 * PERCENT)
        .localName(u"collisionStrictness").spinner(R::SCATTERING, 6321, 6322).caption(u"Spacing [%]:")
        .group(u"Avoid collisions")
        .tooltip(u"This value is a multiplier for enlarging/shrinking the bounding boxes used to detect and remove "
                 u"collisions of scattered objects. Use lower values to achieve higher density of scattered objects "
                 u"at the cost of some minor collisions. Use higher values to keep scattered objects further apart "
                 u"from each other.")),
    boolParam(Param::AUTOMATIC_UPDATES, u"automaticUpdates", true).animatable().resetDefault()
        .localName(u"Automatic updates").checkBox(R::VIEWPORT_DISPLAY, 6361).caption(u"Update automatically")
        .tooltip(u"When disabled, scattering will not be recomputed if any of the distribute-on/instanced objects "
                 u"change.\n\nThe scattering will be always recomputed if parameters of the Scatter object itself "
                 u"change, regardless of this option."),
    removed(501, TYPE_FLOAT),
    removed(502, TYPE_INT),
    percentParam(Param::POINT_CLOUD_FRACTION, u"pointCloudFraction", 0.01f).animatable().resetDefault()
        .range(0.0, 100.0 * PERCENT).localName(u"pointCloudFraction").spinner(R::VIEWPORT_DISPLAY, 6245, 6246)
        .caption(u"Points [%]:")
        .tooltip(u"Percentage of points to display when Point cloud representation is selected in the 'Previz type' "
                 u"selection."),
    live(boolParam(Param::TEMPORAL_CONSISTENCY, u"temporalConsistency", false).localName(u"temporalConsistency")
        .checkBox(R::SCATTERING, 6259).caption(u"Enable").group(u"Temporal consistency")
        .tooltip(u"When enabled, instances get scattered in the selected 'Rest pose frame' and stick to the surface "
                 u"even if it deforms in other frames. When disabled, instances get scattered in each frame from "
                 u"scratch, which may lead to instances popping in and out.\n\nIf it is combined with the 'Avoid "
                 u"collision' option, non-colliding instances in the 'Rest pose frame' are still allowed to collide "
                 u"in other frames.")),
    live(ParamRow(Param::REST_POSE_FRAME, u"restPoseFrame", TYPE_TIMEVALUE)
        .range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).localName(u"restPoseFrame")
        .spinner(R::SCATTERING, 6093, 6094).editType(EDITTYPE_TIME).caption(u"Rest pose frame:")
        .group(u"Temporal consistency")
        .tooltip(u"Selects a frame with which instance scattering in other frames shall be consistent.")),
    live(boolParam(Param::INSTANCES_USE_DENSITY, u"instancesUseDensity", false).localName(u"instancesDensityEnabled")
        .checkBox(R::SURFACE, 16262).caption(u"Per square:")
        .tooltip(u"When enabled, the number of instances to scatter is defined by density ('Count' per square having "
                 u"the given edge length). The number of instances is always limited by the 'Max. limit'.")),
    removed(1016, TYPE_FLOAT),
    live(boolParam(Param::INSTANCES_USE_DENSITY_VOLUME, u"instancesUseDensityVolume", false)
        .localName(u"instancesVolumeDensityEnabled").checkBox(R::BOUNDING_BOX, 6434).caption(u"Per cube:")
        .tooltip(u"When enabled, the number of instances to scatter is defined by density ('Count' per cube having "
                 u"the given edge length). The number of instances is always limited by the 'Max. limit'.")),
    live(floatParam(Param::ALIGN_NORMAL_Z, u"alignNormalZ", 0.f).range(-1.f, 1.f).localName(u"alignFrameToNormal")
        .spinner(R::TRANSFORMATIONS, 5461, 5463).caption(u"Align to normal:")
        .tooltip(u"Controls the instances' alignment to surface normals. It blends the surface normal (value of 0) "
                 u"with -Z when the value is below 0, or with +Z when the value is above 0.")),
    removed(417, TYPE_INT), removed(418, TYPE_INT), removed(419, TYPE_INT),
    stepSwitch(Param::ROTATION_STEPS_X_ENABLED, u"rotation", u"X", 5918),
    stepSwitch(Param::ROTATION_STEPS_Y_ENABLED, u"rotation", u"Y", 5920),
    stepSwitch(Param::ROTATION_STEPS_Z_ENABLED, u"rotation", u"Z", 5922),
    stepSwitch(Param::TRANSLATION_STEPS_X_ENABLED, u"translation", u"X", 5924),
    stepSwitch(Param::TRANSLATION_STEPS_Y_ENABLED, u"translation", u"Y", 5926),
    stepSwitch(Param::TRANSLATION_STEPS_Z_ENABLED, u"translation", u"Z", 5928),
    stepSwitch(Param::SCALE_STEPS_X_ENABLED, u"scale", u"X", 5930),
    stepSwitch(Param::SCALE_STEPS_Y_ENABLED, u"scale", u"Y", 5932),
    stepSwitch(Param::SCALE_STEPS_Z_ENABLED, u"scale", u"Z", 5934),
    live(percentParam(Param::UV_SCALE_V, u"uvScaleV", 0.1f).range(0.01 * PERCENT, 100000.0 * PERCENT)
        .localName(u"UvScaleV").spinner(R::SURFACE, 6416, 6419)
        .tooltip(UV_SCALE_TOOLTIP)),
    live(percentParam(Param::UV_SCALE_U, u"uvScaleU", 0.1f).range(0.01 * PERCENT, 100000.0 * PERCENT)
        .localName(u"UvScaleU").spinner(R::SURFACE, 6389, 6394)
        .tooltip(UV_SCALE_TOOLTIP)),
    live(boolParam(Param::UV_LOCK, u"uvLock", true).localName(u"jitterLocked").checkBox(R::SURFACE, 6402)
        .caption(u"Lock V")
        .tooltip(u"Locks the V coordinate for 'Scale', 'Jitter' and 'Offset' to the same value as the U "
                 u"coordinate.")),
    live(percentParam(Param::UVJITTER_X, u"uvjitterx", 0.f).range(0.0, 200.0 * PERCENT).localName(u"UvJitterX")
        .spinner(R::SURFACE, 6410, 6412)
        .tooltip(UV_JITTER_TOOLTIP)),
    live(percentParam(Param::UVJITTER_Y, u"uvjittery", 0.f).range(0.0, 200.0 * PERCENT).localName(u"UvJitterY")
        .spinner(R::SURFACE, 6397, 6400)
        .tooltip(UV_JITTER_TOOLTIP)),
    live(intParam(Param::UV_CHANNEL, u"uvchannel", 1).range(0, 100).localName(u"uvChannel")
        .spinner(R::SURFACE, 6404, 6406).editType(EDITTYPE_INT)),
    live(intParam(Param::GRID_TYPE, u"gridType", 5).range(5, 7).localName(u"gridType")
        .comboBox(R::SURFACE, 6408, {{u"Grid", 5}, {u"Running grid", 6}, {u"Hexagonal grid", 7}})
        .tooltip(u"Choose which pattern to use for scattering:\n- 'Grid': rectangular grid\n- 'Running grid': "
                 u"rectangular grid with every other row offset by half of the grid spacing.\n- 'Hex grid': "
                 u"Hexagonal point arrangement.")),
    live(intParam(Param::SURFACE_TYPE, u"surfaceType", Scatter::SurfaceDistribution::RANDOM).localName(u"surfaceType")
        .radioButtons(R::SURFACE, {{6432, u"Random", Scatter::SurfaceDistribution::RANDOM},
                                   {6433, u"UV map", Scatter::SurfaceDistribution::UV_GRID}})
        .tooltip(u"Selecting 'Random' will scatter randomly on all mesh and closed spline distribution "
                 u"objects.\n\nSelecting 'UV map' will use UVW mapping to scatter the instances in regular "
                 u"patterns.")),
    live(worldParam(Param::SPLINE_SPACING, u"splineSpacing", 4.f).range(0.01f, 10000000.f).localName(u"splineSpacing")
        .spinner(R::SPLINE, 6424, 6427).caption(u"Spacing:")
        .tooltip(u"Sets spacing between scattered instances measured in world units.")),
    live(percentParam(Param::SPLINE_JITTER, u"splineJitter", 0.f).range(0.0, 200.0 * PERCENT)
        .localName(u"splineJitter").spinner(R::SPLINE, 6413, 6415).caption(u"Jitter [%]:")
        .tooltip(u"Randomly jitters every instance along the spline. The value means how much of the \"Spacing\" "
                 u"(half on each side) can be used to jitter around original position of each instance, e.g. 200% "
                 u"means every instance jitters by up to the entire \"Spacing\" on the left, and entire \"Spacing\" "
                 u"on the right.")),
    live(percentParam(Param::SPLINE_OFFSET, u"splineoffset", 0.f).range(-10000000.0 * PERCENT, 10000000.0 * PERCENT)
        .localName(u"splineOffset").spinner(R::SPLINE, 6418, 6421).caption(u"Offset [%]:")
        .tooltip(u"Moves all scattered instances along the spline. The value means by how much of the \"Spacing\" "
                 u"the instances shall move, e.g. 100% moves the first instance by entire \"Spacing\" so that it "
                 u"appears instead of the second one, the second one instead of the third one, etc.")),
    live(percentParam(Param::UV_OFFSET_U, u"uvOffsetU", 0.5f).range(-1000000.0 * PERCENT, 1000000.0 * PERCENT)
        .localName(u"uvOffsetU").spinner(R::SURFACE, 6422, 6428)
        .tooltip(UV_OFFSET_TOOLTIP)),
    live(percentParam(Param::UV_OFFSET_V, u"uvOffsetV", 0.5f).range(-1000000.0 * PERCENT, 1000000.0 * PERCENT)
        .localName(u"uvOffsetV").spinner(R::SURFACE, 6425, 6430)
        .tooltip(UV_OFFSET_TOOLTIP)),
    live(boolParam(Param::UV_PLANAR_MAP, u"uvPlanarMap", false).localName(u"uvPlanarMap")
        .checkBox(R::SURFACE, 6263).caption(u"Override by planar mapping")
        .tooltip(u"If enabled, a simple planar UVW mapping will be applied to the distribution object and used "
                 u"instead of pre-existing UVW channels.")),
    live(angleParam(Param::ROTATION_STEP_DEGREES, u"rotationStepDegres", 0.f).range(0.f, INF)
        .localName(u"rotationSteps").spinner(R::TRANSFORMATIONS, 5465, 5467).caption(u"Stepping angle:")
        .tooltip(u"When nonzero, switches the random transformation from a continuous to a discrete one, with steps "
                 u"specified by this parameter value. 'From' and 'To' values will still be used as bounds.\n\nThis "
                 u"effect is used only for axes selected to the right.")),
    live(percentParam(Param::SCALE_STEP_PERCENT, u"scaleStepPercent", 0.f).range(0.0, 1000000.0 * PERCENT)
        .localName(u"scaleSteps").spinner(R::TRANSFORMATIONS, 5473, 5475).caption(u"Stepping percentage:")
        .tooltip(u"When nonzero, switches the random transformation from a continuous to a discrete one, with steps "
                 u"specified by this parameter value. 'From' and 'To' values will still be used as bounds.\n\nThis "
                 u"effect is used only for axes selected to the right.")),
    live(worldParam(Param::TRANSLATE_STEP_UNITS, u"translateStepUnits", 0.f).range(0.f, 1000000.f)
        .localName(u"translationSteps").spinner(R::TRANSFORMATIONS, 5469, 5471).caption(u"Stepping distance:")
        .tooltip(u"When nonzero, switches the random transformation from a continuous to a discrete one, with steps "
                 u"specified by this parameter value. 'From' and 'To' values will still be used as bounds.\n\nThis "
                 u"effect is used only for axes selected to the right.")),
    live(intParam(Param::SURFACE_COUNT, u"surfaceCount", 1000).range(0, 1000000000).localName(u"surfaceCount")
        .spinner(R::SURFACE, 6242, 6244).editType(EDITTYPE_INT)
        .tooltip(u"Defines an exact number of instances to scatter - either overall, or per an area in the case of "
                 u"scattering defined by density ('Per square'). The number is always limited by the 'Max. "
                 u"limit'.")),
    live(intParam(Param::VOLUME_COUNT, u"volumeCount", 1000).range(0, 1000000000).localName(u"volumeCount")
        .spinner(R::BOUNDING_BOX, 6445, 6446).editType(EDITTYPE_INT).caption(u"Count:")
        .tooltip(u"Defines an exact number of instances to scatter - either overall, or per a volume in the case of "
                 u"scattering defined by density ('Per cube'). The number is always limited by the 'Max. "
                 u"limit'.")),
    live(boolParam(Param::CORRELATED_JITTER, u"correlatedJitter", false)),
    live(boolParam(Param::LEGACY, u"legacy", true).checkBox(R::SCATTERING, 5818).caption(u"Legacy mode")
        .tooltip(u"Makes the Scatter preserve backward compatibility so that scenes saved in previous Tamrix "
                 u"versions render identically in the current Tamrix version. This option is hidden in newly created "
                 u"scenes.")),
    intParam(Param::DISPLAY_COUNT, u"displayCount", 1000).animatable().resetDefault().range(0, 150000000)
        .localName(u"displayCount").spinner(R::VIEWPORT_DISPLAY, 5422, 5423).editType(EDITTYPE_INT)
        .caption(u"Displayed:")
        .tooltip(u"Maximum number of scattered instances to display in the viewport. When this limit gets exceeded, "
                 u"some scattered instances will be randomly selected to be hidden."),
    live(boolParam(Param::LEGACY_SPLINE_POINTS, u"legacySplinePoints", false)),
    live(worldParam(Param::INSTANCES_DENSITY_SQUARE_SIZE, u"instancesDensitySquareSize", 10.f).range(1.f, INF)
        .localName(u"instancesDensitySquareSize").spinner(R::SURFACE, 16245, 16246)
        .tooltip(u"Edge length of the square defining an area for computing scattering density ('Count', 'Per "
                 u"square'). The length is measured in world units.")),
    live(worldParam(Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE, u"instancesVolumeDensityCubeSize", 10.f)
        .range(1.f, INF).localName(u"instancesVolumeDensityCubeSize").spinner(R::BOUNDING_BOX, 16404, 16405)
        .tooltip(u"Edge length of the cube defining a volume for computing scattering density ('Count', 'Per "
                 u"cube'). The length is measured in world units.")),
    live(boolParam(Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY, u"legacyBoundingBoxDistributionDensity", false)),
    boolParam(Param::USE_ORIGINAL_WIRE_COLORS, u"useOriginalWireColors", true).animatable().resetDefault()
        .localName(u"useOriginalWireColors").checkBox(R::VIEWPORT_DISPLAY, 16415).caption(u"Original wire colors")
        .tooltip(u"Selects whether to use wire colors of original instanced objects when displaying their instances "
                 u"as dots, point clouds, or wire boxes in the viewport."),
    live(boolParam(Param::LEGACY_INSTANCE_TYPE_TRANSFORM, u"legacyInstanceTypeTransform", false)),
    live(boolParam(Param::LEGACY_MATERIAL_ID_BEHAVIOR, u"legacyMaterialIdBehavior", false)),
};
// clang-format on

RegisteredClassDesc<ScatterObject> scatterClass(TAMRIX_SCATTER_CLASS_ID, GEOMOBJECT_CLASS_ID, u"TScatter");

ParamBlockDesc2 scatterBlock({.name = u"TamrixScatterPb",
                              .localName = u"Paramblock for TamrixScatter",
                              .classDesc = &scatterClass,
                              .version = SCATTER_BLOCK_VERSION,
                              .rollouts = describeScatterRollouts()},
                             SCATTER_PARAMS);

ScatterFpInterfaceDesc scatterFpDesc(&scatterClass);

} // namespace

} // namespace Tamrix
