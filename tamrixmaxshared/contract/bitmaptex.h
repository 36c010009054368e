#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixmaxshared/api.h"

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID BITMAP_TEX_CLASS_ID(0xabba5784, 0x65484244);

struct BitmapTexParam {
    enum : ParamID {
        OUTPUT = 100,
        FILENAME = 101,
        ENVIRO_MAPPING = 102,
        UVW_CHANNEL = 103,
        UVW_SCALE = 105,
        UVW_OFFSET = 106,
        FILTERING_BLUR = 107,
        TILING_U = 108,
        TILING_V = 109,
        INTERPOLATION = 110,
        REMOVED_PARAM = 111,
        REAL_WORLD_SCALE = 114,
        ALPHA_SOURCE = 115,
        MONO_CHANNEL_OUTPUT = 117,
        RGB_CHANNEL_OUTPUT = 118,
        CLIPPING_ON = 119,
        CLIPPING_MODE = 120,
        CLIPPING_U = 121,
        CLIPPING_V = 122,
        CLIPPING_WIDTH = 123,
        CLIPPING_HEIGHT = 124,
        GAMMA = 125,
        DOME_ORIGIN = 126,
        DOME_RADIUS = 127,
        DOME_CAMERA_HEIGHT = 128,
        W_ANGLE = 129,
        U_ANGLE = 130,
    };
};

/// The values of BitmapTexParam::ENVIRO_MAPPING.
enum class EnviroMapping { SPHERICAL = 0, SCREEN = 1, DOME = 2, CROSS = 3, MIRROR_BALL = 4 };

/// The values of BitmapTexParam::ALPHA_SOURCE.
enum class BitmapAlphaSource { IMAGE = 0, RGB_INTENSITY = 1, NONE = 2 };

/// The values of BitmapTexParam::CLIPPING_MODE.
struct BitmapClippingMode {
    enum : int { CROP = 0, PLACE = 1 };
};

class TAMRIX_CONTRACT IBitmapTex {
public:
    /// The host's file input gamma applies.
    static constexpr float AUTOMATIC_GAMMA = -1.f;
    static constexpr float NO_IMAGE_GAMMA = 0.f;

    /// The full path; empty when there is no file or it cannot be found.
    virtual String getFilePath(TimeValue t) = 0;
    /// The gamma with which the loaded image is read, or one of the two constants.
    virtual float getImageGamma() = 0;

protected:
    virtual ~IBitmapTex() = default;
};

} // namespace Tamrix
