#pragma once

#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/api.h"

#include <engine/excludednodes.h>
#include <host/paramtype.h>

namespace Tamrix {

class IMaxSettings;
struct CameraData;

inline constexpr Class_ID TAMRIX_CAMERA_CLASS_ID(0xa5843284, 0x654834cc);

struct CameraParam {
    enum : ParamID {
        TARGETED = 0,
        SHOW_CONE = 1,
        SHOW_HORIZON_LINE = 2,
        SHOW_ENVIRO_RANGES = 3,
        TARGET_DISTANCE = 4,
        ENVIRO_NEAR = 5,
        ENVIRO_FAR = 6,
        CLIPPING_NEAR = 7,
        CLIPPING_FAR = 8,
        ENABLE_CLIPPING = 9,
        FOV_SOURCE = 10,
        FOV = 11,
        FOCAL_LENGTH = 12,
        SENSOR_WIDTH = 13,
        F_STOP = 14,
        ISO = 15,
        ZOOM_FACTOR = 16,
        SHUTTER_PARAM = 17,
        SHUTTER_SPEED = 18,
        SHUTTER_ANGLE = 19,
        MBLUR_DURATION = 20,
        SHUTTER_OFFSET = 21,
        SIMPLE_EXPOSURE = 23,
        OVERRIDE_TONE_MAPPING = 24,
        ENABLE_TONE_MAPPING = 25,
        HIGHLIGHT_COMPRESSION = 26,
        COLOR_TINT = 27,
        WHITE_BALANCE = 28,
        CONTRAST = 29,
        SATURATION = 30,
        FILMIC_HIGHLIGHTS = 31,
        FILMIC_SHADOWS = 32,
        VIGNETTE = 33,
        OVERRIDE_LUT = 34,
        ENABLE_LUT = 35,
        LUT_FILENAME = 36,
        LUT_OPACITY = 37,
        OVERRIDE_BLOOM_GLARE = 38,
        ENABLE_BLOOM_GLARE = 39,
        BLOOM_INTENSITY = 40,
        GLARE_INTENSITY = 41,
        BLOOM_GLARE_THRESHOLD = 42,
        BLOOM_GLARE_COLOR_INTENSITY = 43,
        BLOOM_GLARE_COLOR_SHIFT = 44,
        GLARE_STREAK_COUNT = 45,
        GLARE_ROTATION = 46,
        GLARE_STREAK_BLUR = 47,
        OVERRIDE_SHARPENING = 48,
        ENABLE_SHARPENING = 49,
        SHARPENING_AMOUNT = 50,
        SHARPENING_RADIUS = 51,
        BLURRING_RADIUS = 52,
        PROJECTION = 53, ///< The engine's ProjectionType.
        CYLINDRICAL_FOV = 54,
        ENABLE_VR = 55,
        VR_EYE_SEPARATION = 56,
        VR_FRONT_OFFSET = 57,
        VR_CONVERGENCE_SOURCE = 58,
        VR_CONVERGENCE_DISTANCE = 59,
        ENABLE_CAMERA_MB = 60,
        ENABLE_GEOMETRY_MB = 61,
        ENABLE_DOF = 62,
        OVERRIDE_FOCUS = 63,
        FOCUS_SOURCE = 64,
        FOCUS_DISTANCE = 65,
        FOCUS_NODE = 66,
        OVERRIDE_BOKEH = 67,
        BOKEH_TYPE = 68, ///< The engine's BokehShape.
        BOKEH_BLADE_COUNT = 69,
        BOKEH_ROTATION = 70,
        BOKEH_MAP = 71,
        AUTO_VERTICAL_TILT = 72,
        VERTICAL_TILT = 73,
        VERTICAL_SHIFT = 74,
        HORIZONTAL_TILT = 75,
        HORIZONTAL_SHIFT = 76,
        DISTORTION_TYPE = 77, ///< The engine's DistortionKind, but never NONE.
        DISTORTION_AMOUNT = 78,
        DISTORTION_MAP = 79,
        ICON_SIZE = 80,
        ORTHO_VIEW_SIZE = 81,
        OVERRIDE_VISIBILITY = 82,
        EXCLUDE_LIST = 83,
        EXCLUDE_LIST_INCLUDE_MODE = 84,
        USE_LEGACY_TILT_SHIFT = 85,
        SHOW_LEGACY_UI = 86,
        SHOW_CLIP_RANGE = 87,
        EXPOSURE_SOURCE = 100,
        BOKEH_MAP_AFFECTS_EXPOSURE = 101,
        BOKEH_CENTER_BIAS = 102,
        BOKEH_VIGNETTING = 103,
        BOKEH_ANISOTROPY = 104,
    };
};

struct CameraMotionBlur {
    bool cameraMotionBlur = false;
    bool geometryMotionBlur = false;
    /// In seconds.
    float shutterDuration = 0.f;
    /// From -1, where the shutter closes at the frame's time, to 1, where it opens then.
    float shutterOffset = 0.f;
};

class TAMRIX_CONTRACT ITamrixCamera {
public:
    /// Applies the render overrides, and writes the lens into a description whose transform is filled. A track that
    /// has samples gets them over the shutter interval. A bokeh map becomes a square of `bokehResolution` pixels.
    virtual void fillCameraData(TimeValue t, const Interval& shutter, int bokehResolution, IMaxSettings& settings,
                                CameraData& data) = 0;
    /// Imposes the camera's exposure and post-processing on the settings, in place of what it imposed before.
    virtual void applyRenderOverrides(TimeValue t, IMaxSettings& settings) = 0;
    /// The nodes that the camera lets be seen, when it has a say in that.
    virtual Optional<ExcludedNodes> getVisibilityOverride(TimeValue t) = 0;
    virtual CameraMotionBlur getMotionBlur(TimeValue t) = 0;

protected:
    virtual ~ITamrixCamera() = default;
};

} // namespace Tamrix
