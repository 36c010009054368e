#pragma once

#include "tamrixmaxshared/api.h"

#include <host/math.h>
#include <host/paramtype.h>
#include <host/publishing.h>

#include <cstddef>
#include <cstdint>

namespace Tamrix {

inline constexpr Class_ID TAMRIX_SCATTER_CLASS_ID(0x63b20069, 0x325e5220);

struct ScatterParam {
    enum : ParamID {
        // What is scattered, and on what
        DISTRIBUTION_OBJECTS = 101,
        DISTRIBUTION_OBJECTS_DENSITY = 102,
        SCATTERED_OBJECTS = 103,
        SCATTERED_OBJECTS_FREQUENCY = 104,
        DISTRIBUTION_OBJECT_DENSITY_MAP = 105,
        SCALE_MAP_X = 106,
        SCALE_MAP_Y = 107,
        SCALE_MAP_Z = 108,

        // How many, and where
        COUNT = 201,
        SEED = 202,
        SCATTER_TYPE = 204,
        COLLISION_DETECT = 205,
        ENABLE = 206,
        TEMPORAL_CONSISTENCY = 207,
        REST_POSE_FRAME = 208,

        // How it is shown in the viewports
        PREVIZ_TYPE = 401,
        ICON_SIZE = 404,
        AUTOMATIC_UPDATES = 414,
        POINT_CLOUD_FRACTION = 415,
        DISPLAY_COUNT = 429,
        USE_ORIGINAL_WIRE_COLORS = 430,

        // The random transformations of the instances
        TRANSLATE_MIN = 405,
        TRANSLATE_MAX = 406,
        ROTATE_MIN = 407,
        ROTATE_MAX = 408,
        SCALE_MIN = 409,
        SCALE_MAX = 410,
        UNIFORM_SCALING = 411,
        LAST_RENDER_CAMERA = 412,
        COLLISION_STRICTNESS = 413,
        ALIGN_NORMAL_Z = 416,
        ROTATION_STEPS_X_ENABLED = 420,
        ROTATION_STEPS_Y_ENABLED = 421,
        ROTATION_STEPS_Z_ENABLED = 422,
        TRANSLATION_STEPS_X_ENABLED = 423,
        TRANSLATION_STEPS_Y_ENABLED = 424,
        TRANSLATION_STEPS_Z_ENABLED = 425,
        SCALE_STEPS_X_ENABLED = 426,
        SCALE_STEPS_Y_ENABLED = 427,
        SCALE_STEPS_Z_ENABLED = 428,
        ROTATION_STEP_DEGREES = 1018,
        SCALE_STEP_PERCENT = 1019,
        TRANSLATE_STEP_UNITS = 1020,

        // Count by density
        INSTANCES_USE_DENSITY = 503,
        INSTANCES_DENSITY_SQUARE_SIZE = 504,
        INSTANCES_USE_DENSITY_VOLUME = 1017,
        INSTANCES_VOLUME_DENSITY_CUBE_SIZE = 1030,
        SURFACE_COUNT = 1021,
        VOLUME_COUNT = 1022,

        // Grids in the texture coordinates
        UVJITTER_X = 1002,
        UVJITTER_Y = 1003,
        UV_CHANNEL = 1004,
        GRID_TYPE = 1005,
        UV_SCALE_U = 1011,
        UV_SCALE_V = 1012,
        UV_OFFSET_U = 1013,
        UV_OFFSET_V = 1014,
        UV_PLANAR_MAP = 1015,
        UV_LOCK = 1102,
        CORRELATED_JITTER = 1201,

        // Splines and surfaces
        SPLINE_JITTER = 1100,
        SPLINE_OFFSET = 1101,
        SPLINE_SPACING = 1103,
        SURFACE_TYPE = 1104,

        // What scenes of older versions relied on
        LEGACY = 1200,
        LEGACY_SPLINE_POINTS = 1202,
        LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY = 1203,
        LEGACY_INSTANCE_TYPE_TRANSFORM = 1204,
        LEGACY_MATERIAL_ID_BEHAVIOR = 1205,
    };
};

/// Where a scatter places its instances.
struct ScatterType {
    enum : int { SURFACE = 66, VOLUME = 67, SPLINE = 68 };
};

/// How the viewports show a scatter's instances.
struct ScatterPreviz {
    enum : int { NONE = 0, DOT = 1, BOX = 2, WIRE_BOX = 3, FULL = 4, POINT_CLOUD = 5 };
};

inline constexpr Interface_ID SCATTER_FP_INTERFACE_ID(0x05784ADE, 0x6ACE5785);

namespace Scatter {

/// One generated instance as the renderer reads it. The caller says in `size` how many bytes it provides; the
/// scatter writes no more than that and answers in `size` how many it wrote: 8, 12 or 64.
struct InstanceRecord {
    std::uint64_t size = sizeof(InstanceRecord);
    /// Valid for `FpInterface::getModelNode`.
    std::int32_t modelIndex = -1;
    /// From the instanced object to the world; row 3 is the translation.
    Matrix3 transform;
    std::uint32_t transformFlags = 0;
};

static_assert(sizeof(InstanceRecord) == 64 && offsetof(InstanceRecord, transform) == 12);

/// "ScatterFpInterface": what a scatter object tells scripts and the renderer of its instances. The renderer calls
/// `update` for the render time, then `getInstanceCount`, `getInstance` and `getModelNode`, and `clear` last.
class TAMRIX_CONTRACT FpInterface : public FPMixinInterface {
public:
    /// Regenerates for one instant: 0, or 2 for an empty interval, 3 when the time lies outside it, 4 when it is
    /// longer than one tick.
    virtual int update(Interval timeInterval, TimeValue referenceTime) = 0;
    /// The renderer is done reading; the object keeps its result.
    virtual bool clear() = 0;
    /// The number of scattered objects that the last generation used.
    virtual int getModelCount() = 0;
    /// Null outside 0 to the model count.
    virtual INode* getModelNode(int index) = 0;
    /// All generated instances, however many the viewports show.
    virtual int getInstanceCount() = 0;
    /// False for an index outside the instances, a time outside the last regeneration, a record below 8 bytes, or an
    /// instance whose transform has no inverse.
    virtual bool getInstance(int index, TimeValue time, InstanceRecord& record) = 0;
    /// Turns the instances into nodes of the scene: 0 when done.
    virtual int convertInstancesToGeometry(TimeValue time) = 0;
};

} // namespace Scatter

} // namespace Tamrix
