#pragma once

// The OpenVDB volume grid: a participating medium read from a file or a numbered sequence of files.

#include "tamrixmaxshared/api.h"

#include "tamrixlib/color/gridmapping.h"
#include "tamrixlib/io/path.h"

#include <engine/map.h>
#include <host/paramtype.h>
#include <host/types.h>

class Texmap;

namespace Tamrix {

class OpenVdbCachingToken;

inline constexpr Class_ID VOLUME_GRID_CLASS_ID(0x560dea7e, 0x16c414c4);

/// The parameters of the volume grid's block.
struct VolumeGridParam {
    enum : ParamID {
        FILE_PATHS = 0,
        FILE_FRAMES = 1,
        VIEWPORT_ICON_SIZE = 2,
        ANIMATION_MODE = 3,
        ANIMATION_OFFSET = 4,
        ANIMATION_START = 5,
        ANIMATION_LENGTH = 6,
        ANIMATION_SPEED_MULTIPLIER = 7,
        ANIMATION_LOAD_NEAREST = 8,
        EMISSION_CHANNEL = 9,
        EMISSION_SCALE = 10,
        EMISSION_TINT = 11,
        EMISSION_TEXMAP = 12,
        EMISSION_TEXMAP_ON = 13,
        SCATTERING_CHANNEL = 14,
        SCATTERING_DIRECTIONALITY = 15,
        SCATTERING_TINT = 16,
        SCATTERING_TEXMAP = 17,
        SCATTERING_TEXMAP_ON = 18,
        SCATTERING_SINGLE_BOUNCE = 19,
        ABSORPTION_CHANNEL = 20,
        ABSORPTION_SCALE = 21,
        ABSORPTION_TINT = 22,
        ABSORPTION_TEXMAP = 23,
        ABSORPTION_TEXMAP_ON = 24,
        INTERPOLATION = 25,
        PREVIEW_TYPE = 26,
        PREVIEW_QUALITY = 27,
        FLIP_FRAME = 28,
        STEP_SIZE = 29,
        MOTION_BLUR_MODE = 30,
        MOTION_BLUR_VELOCITY_CHANNEL = 31,
        MOTION_BLUR_MULTIPLIER = 32,
        /// Read only when scenes of the first version are loaded.
        REMOVED_PARAM = 33,
        EMISSION_CHANNEL_MAPPING_SCALE = 34,
        EMISSION_GRADIENT_COLORS = 35,
        EMISSION_GRADIENT_POSITIONS = 36,
        SCATTERING_CHANNEL_MAPPING_ON = 37,
        SCATTERING_CHANNEL_MAPPING_SCALE = 38,
        SCATTERING_GRADIENT_COLORS = 39,
        SCATTERING_GRADIENT_POSITIONS = 40,
        ABSORPTION_CHANNEL_MAPPING_ON = 41,
        ABSORPTION_CHANNEL_MAPPING_SCALE = 42,
        ABSORPTION_GRADIENT_COLORS = 43,
        ABSORPTION_GRADIENT_POSITIONS = 44,
        SCATTERING_SCALE = 45,
        EMISSION_CURVE_POINTS = 46,
        EMISSION_CURVE_INTERPOLATION = 47,
        SCATTERING_CURVE_POINTS = 48,
        SCATTERING_CURVE_INTERPOLATION = 49,
        ABSORPTION_CURVE_POINTS = 50,
        ABSORPTION_CURVE_INTERPOLATION = 51,
        EMISSION_ON = 52,
        SCATTERING_ON = 53,
        ABSORPTION_ON = 54,
        EMISSION_MODE = 55,
        TEMPERATURE_SCALE = 56,
    };
};

/// How the viewports show a volume grid.
struct VolumeGridPreview {
    enum : int { WIRE_BOX = 0, POINT_CLOUD = 1 };
};

/// Which file, or pair of files to blend, the volume grid shows at a time.
struct FrameSelection {
    /// The file shown; empty when nothing is shown.
    Io::Path first;
    /// The next file to blend towards; empty when `blend` is 0.
    Io::Path second;
    /// The weight of `second`, in (0, 1) when it is set.
    float blend = 0.f;
    /// A file is shown. When clear, the other fields mean nothing.
    bool valid = false;
    /// The frame of the sequence for the time; 0 for a single file.
    float frame = 0.f;
    /// When nothing is shown because the object's files could not be read: TamrixCore's reason, which names the file.
    String failure = {};

    /// Blends closer than this to either file read only that one.
    static constexpr float BLEND_EPSILON = 1e-6f;
    /// What is shown takes something of `first`.
    bool readsFirst() const { return blend < 1.f - BLEND_EPSILON; }
    /// What is shown takes something of `second`.
    bool readsSecond() const { return blend > BLEND_EPSILON; }
};

/// What the renderer reads of a volume grid: the object derives from this as its second base.
class TAMRIX_CONTRACT VolumeGridDataAccessor {
public:
    /// Where the values of a group come from.
    struct Channel {
        enum Kind : std::int32_t {
            /// 1 everywhere in the volume's box.
            CONSTANT = 0,
            /// A grid of the files, by name.
            GRID = 1,
        };
        std::int32_t kind = CONSTANT;
        String name;
    };

    /// How one of emission, scattering and absorption turns the values of its channel into a colour.
    struct ChannelShading {
        bool enabled = false;
        Channel channel;
        enum Mode : std::int32_t {
            RAW_DATA = 0,
            CHANNEL_MAPPING = 1,
            /// Emission only.
            BLACKBODY = 2,
        };
        std::int32_t mode = RAW_DATA;
        GridMapping mapping;
        float scale = 0.f;
        /// White when a texmap is set: the texmap replaces it.
        Rgb tint;
        Texmap* texmap = nullptr;
        /// Empty as delivered: the renderer keeps its own map over the texmap here.
        SharedPtr<Abstract::Map> mapAdapter;
    };

    struct ShadingSettings {
        ChannelShading emission;
        /// Kelvin per unit of the channel in the black-body mode.
        float temperatureScale = 0.f;
        /// Its colour is the scattering albedo.
        ChannelShading scattering;
        float directionality = 0.f;
        bool singleBounce = false;
        /// Its tint and gradient are already their complements.
        ChannelShading absorption;
        /// As `OpenVdbFile::InterpolationType`.
        std::int32_t interpolation = 0;
        /// Swaps the Y and Z axes of the grid's frame.
        bool flipFrame = false;
        float stepSize = 1.f;
        /// 0 off, 1 blends two frames, 2 moves the cells by the velocity grid.
        std::int32_t motionBlurMode = 0;
        String velocityChannel;
        float motionBlurMultiplier = 1.f;
        /// Ticks of one frame of the sequence.
        std::int32_t ticksPerSequenceFrame = 0;
        /// Files opened with it share the object's cache. Not owned.
        OpenVdbCachingToken* cachingToken = nullptr;
    };

    virtual ShadingSettings getShadingSettings(TimeValue t) = 0;
    /// The files that the object shows at the time.
    virtual FrameSelection getFileData(TimeValue t) = 0;
    virtual ~VolumeGridDataAccessor() = default;
};
} // namespace Tamrix
