#pragma once

#include "tamrixmaxshared/api.h"

#include <host/paramtype.h>

namespace Tamrix {

class IMaxSettings;
struct CameraData;

inline constexpr Class_ID CAMERA_MOD_CLASS_ID(0xa387449c, 0x1deded8f);

struct CameraModParam {
    enum : ParamID {
        USE_OVERRIDE_FOCUS = 101,
        FOCUS_DISTANCE = 102,
        TYPE_OVERRIDE = 200, ///< The engine's ProjectionType, one of the panoramas.
        USE_TYPE_OVERRIDE = 201,
        ISO = 202,
        F_STOP = 203,
        SENSOR_WIDTH = 204,
        SHUTTER_SPEED = 206,
        CYLINDER_HEIGHT = 207,
        HIGHLIGHT_COMPRESSION = 211,
        COLOR_TINT = 212,
        CONTRAST = 213,
        WHITE_BALANCE = 214,
        SIMPLE_EXPOSURE = 215,
        OVERRIDE_TONE_MAPPING = 216,
        OVERRIDE_DOF_OFF = 217,
        OVERRIDE_SIMPLE_EXPOSURE = 218,
        SATURATION = 219,
        FILMIC_HIGHLIGHTS = 220,
        FILMIC_SHADOWS = 221,
        ENABLE_VR = 250,
        VR_EYE_SEPARATION = 251,
        VR_FRONT_OFFSET = 252,
        VR_CONVERGENCE_DISTANCE = 253,
        VR_CONVERGENCE_SOURCE = 255,
        OVERRIDE_VIGNETTE = 256,
        VIGNETTE_INTENSITY = 257,
        OVERRIDE_BLOOM_GLARE = 259,
        BLOOM_INTENSITY = 260,
        GLARE_INTENSITY = 261,
        BLOOM_GLARE_THRESHOLD = 262,
        BLOOM_GLARE_COLOR_INTENSITY = 263,
        BLOOM_GLARE_COLOR_SHIFT = 264,
        GLARE_STREAK_COUNT = 265,
        GLARE_ROTATION = 266, ///< In degrees.
        GLARE_STREAK_BLUR = 267,
        ENABLE_BLOOM_GLARE = 268,
        OVERRIDE_SHARPENING = 269,
        SHARPENING_AMOUNT = 270,
        SHARPENING_RADIUS = 271,
        BLURRING_RADIUS = 272,
        ENABLE_SHARPENING = 273,
    };
};

/// The modifier has the last word: it is applied after the camera below it, of whatever class that is.
class TAMRIX_CONTRACT ICameraMod {
public:
    /// Applies the render overrides, and changes the lens. A track that has samples gets them over the shutter
    /// interval.
    virtual void applyOverrides(TimeValue t, const Interval& shutter, IMaxSettings& settings, CameraData& data) = 0;
    /// Imposes the modifier's exposure and post-processing on the settings.
    virtual void applyRenderOverrides(TimeValue t, IMaxSettings& settings) = 0;
    /// When every parameter has the value that it has at `t`.
    virtual Interval getValidity(TimeValue t) = 0;

protected:
    virtual ~ICameraMod() = default;
};

} // namespace Tamrix
