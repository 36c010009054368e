#pragma once

// The fluid simulator FumeFX, as far as a renderer reads it: the simulation object with its published functions, the
// record of its Standard shader, and the voxel flow of its library, which loads a frame of the cache and shades a
// point of it. Of each interface only what renderers call is declared, in the order of the vendor's slots.
//
// The simulation is not run: `simulate` writes cache files of a ball of smoke around a hot core that rises with the
// frames, sized by the object's parameters. The library of the fake is "FumeFX", which `LoadLibraryA("FumeFx.dlo")`
// finds once the plug-in is loaded.
//
//     Vendors::FumeFx::install();   // scripts now know "FumeFX" and the core interface "FumeFXCache"

#include <vendors/api.h>

#include <host/animatable.h>
#include <host/paramtype.h>
#include <host/publishing.h>

#include <cstddef>
#include <cstdint>
#include <string>

class INode;

namespace Vendors::FumeFx {

inline constexpr Class_ID FUMEFX_CLASS_ID(0x35cb3c1b, 0x56b616b1);
/// The atmospheric through which older renderers showed the simulation.
inline constexpr Class_ID ATMOSPHERIC_CLASS_ID(0x386c7716, 0x35e73e78);
inline constexpr Interface_ID FUMEFX_INTERFACE(0x146a39c6, 0x235b3724);
/// The core interface that writes cache files.
inline constexpr Interface_ID CACHE_INTERFACE(0x146a39c7, 0x235b3725);

/// The block of the output settings, which holds the cache's type.
inline constexpr int OUTPUT_BLOCK = 3;

struct Param {
    enum : ParamID {
        // Block 0: the simulated ball.
        GRID_SIZE = 1,
        VOXEL_SIZE = 2,
        SMOKE_RADIUS = 3,
        TEMPERATURE = 4,
        RISE = 5,
        // Block 1: smoke.
        SMOKE_COLOR = 10,
        SMOKE_OPACITY = 11,
        SMOKE_MAP = 12,
        MULTIPLE_SCATTERING = 13,
        SCATTERING_DEPTH = 14,
        SCATTERING_FADE = 15,
        // Block 2: fire and fuel.
        FIRE_ON = 20,
        FIRE_SOURCE = 21,
        FIRE_LOW = 22,
        FIRE_RANGE = 23,
        FIRE_INTENSITY = 24,
        FIRE_COLOR = 25,
        FIRE_OPACITY = 26,
        EMISSION_FADE = 27,
        FUEL_ON = 28,
        FUEL_LOW = 29,
        FUEL_RANGE = 30,
        // Block 3: output and rendering.
        OUTPUT_PATH = 1,
        CACHE_TYPE = 5,
        SMOKE_STEP = 6,
        FIRE_STEP = 10,
        JITTER = 7,
        SHADOW_STEP = 8,
        SHADOW_JITTER = 9,
        MOTION_BLUR = 40,
        ILLUMINATION_MAP = 41,
        SPACE_WARPS = 42,
        SHADER = 43,
    };
};

/// Function ids of the object's interface.
enum Function : FunctionID {
    GET_CACHE_PATH = 17,
    GET_SHADER = 21,
    GET_SPACE_WARP_COUNT = 28,
    GET_STANDARD_SHADER_PARAMS = 41,
};

/// Published by each FumeFX object; its functions are reached by id through `Invoke`.
class IFumeFXFP : public FPMixinInterface {};

/// Bits of the shader's flag word: the channels that it shades.
enum ShaderChannel : int { SMOKE = 0x2, TEMPERATURE = 0x4, FUEL = 0x8, VELOCITY = 0x10, COLOR = 0x20, TEXTURE = 0x800 };
/// Bits of the channels that a cache file holds, and the channel codes of `PrepareChannel`.
enum CacheChannel : int {
    CACHE_SMOKE = 0x2,
    CACHE_FUEL = 0x4,
    CACHE_TEMPERATURE = 0x8,
    CACHE_COLOR = 0x10,
    CACHE_VELOCITY = 0x20,
    CACHE_TEXTURE = 0x80,
};

/// The parameters of the Standard shader, as function 41 fills them. The arrays are allocated with `operator new`, and
/// whoever keeps the record frees them with `operator delete`.
struct shdParams_Standard {
    int flags;                   // 0
    float stepA;                 // 4
    float stepB;                 // 8
    float jitter;                // 12
    float smokeOpacity;          // 16
    float reserved20[2];         // 20
    float motionBlur;            // 28
    float reserved32[2];         // 32
    int fireOn;                  // 40
    float fireIntensity;         // 44
    float fireOpacity;           // 48
    float reserved52;            // 52
    float fireRange;             // 56
    float fireLow;               // 60
    float reserved64[5];         // 64
    unsigned fireSource;         // 84
    int smokeColorCount;         // 88
    int reserved92;              // 92
    float* smokeColors;          // 96
    int reserved104;             // 104
    int reserved108;             // 108
    float* reserved112;          // 112
    float reserved120[6];        // 120
    int reserved144;             // 144
    int reserved148;             // 148
    float* reserved152;          // 152
    int fuelOn;                  // 160
    float reserved164[2];        // 164
    std::uint8_t reserved172[8]; // 172
    int reserved180;             // 180
    float reserved184[3];        // 184
    float fuelRange;             // 196
    float fuelLow;               // 200
    float reserved204[7];        // 204
    int fireColorCount;          // 232
    int reserved236;             // 236
    float* fireColors;           // 240
    int reserved248;             // 248
    int reserved252;             // 252
    float* reserved256;          // 256
    float reserved264[2];        // 264
    std::int64_t reserved272;    // 272
    int reserved280;             // 280
    float reserved284[5];        // 284
    float shadowStep;            // 304
    float shadowJitter;          // 308
    int illuminationMap;         // 312
    float reserved316[3];        // 316
    int multipleScattering;      // 328
    int scatteringDepth;         // 332
    float emissionFade;          // 336
    float scatteringFade;        // 340
    float reserved344[4];        // 344
};

/// The `mode` of a sample: looking for data with `HasData`, then shading with `Shade`.
enum SampleMode : int { LOOKUP_MODE = 1, SHADE_MODE = 3 };

/// `LoadCache` reads only whole files.
inline constexpr int WHOLE_FILE = 1;

/// What the voxel flow reads and writes while it shades one point.
struct FumeFxVoxelSample {
    int reserved0[2];     // 0
    int mode;             // 8
    int word12;           // 12
    int channels;         // 16
    int lights;           // 20
    float reserved24[13]; // 24
    float stepLength;     // 76
    float weights[3];     // 80
    float reserved92[4];  // 92
    float nearest;        // 108
    float reserved112[2]; // 112
    float farthest;       // 120
    float reserved124[4]; // 124
    int word140;          // 140
    int reserved144;      // 144
    float emission[3];    // 148
    float absorption[3];  // 160
    float scattering[3];  // 172
    float extinction[3];  // 184
};

/// The light that reaches a point, which the shader colours the smoke with.
class vfLightSampler {
public:
    virtual ~vfLightSampler() = default;
    /// Writes the light's colour; answers the number of lights it found.
    virtual int Illuminate(const float position[3], float colour[3]) = 0;
};

/// The shader's maps, which the renderer evaluates.
class vfMapSampler {
public:
    virtual ~vfMapSampler() = default;
    virtual bool HasMap(int index) = 0;
    /// The map's colour at the point last shaded.
    virtual void GetColor(int index, float colour[3]) = 0;
};

/// The transform with which a cache is loaded.
struct VoxelFlowTransform {
    float rows[4][3];
    int flags[3];
};

/// One loaded frame of a cache. Slots 2, 7, 12, 42 and 45 are those that renderers call.
class VoxelFlowBase {
public:
    /// Answers 1 when the file was read; `path` has forward slashes.
    virtual int LoadCache(const MCHAR* path, const VoxelFlowTransform& transform, int shaderFlags, int loadFlags,
                          int reserved, int wholeFile) = 0;
    virtual void Initialize() = 0;
    /// Brings a channel to the range from `first` over `range` to 0..1.
    virtual void PrepareChannel(int code, float first, float range) = 0;
    /// Non-zero when the cache holds something there. The position is in the object's space.
    virtual int HasData(const float position[3], int shaderFlags, FumeFxVoxelSample& sample) = 0;
    /// Non-zero on success, and then `done` is non-zero.
    virtual int Shade(const float position[3], const shdParams_Standard& params, FumeFxVoxelSample& sample,
                      vfLightSampler& lights, vfMapSampler& maps, float velocity[3], float offset[3], int& output,
                      int& done) = 0;

    float voxelSize;     // 8
    float stepScale;     // 12
    float centreX;       // 16
    float reserved20[2]; // 20
    float centreY;       // 28
    float reserved32[2]; // 32
    float baseZ;         // 40
    float height;        // 44
    float reserved48;    // 48
    float halfX;         // 52
    float halfY;         // 56
    float reserved60[2]; // 60
    int nx;              // 68
    int reserved72[2];   // 72
    int ny;              // 80
    int reserved84[2];   // 84
    int nz;              // 92

protected:
    ~VoxelFlowBase() = default;
};

/// The frame's cache file: the cache path with the frame number before its extension.
VENDORS_API std::u16string cacheFileName(const std::u16string& cachePath, int frame);

VENDORS_API void install();

/// 5 and later have the function "GetshdParams_Standard" that renderers look for; at first 5.
VENDORS_API void setInstalledVersion(int major);

/// Writes the cache files of the frames, for the time of each, to the node's output path. False when one could not be
/// written.
VENDORS_API bool simulate(INode* node, int firstFrame, int lastFrame);

} // namespace Vendors::FumeFx

static_assert(sizeof(Vendors::FumeFx::shdParams_Standard) == 360);
static_assert(offsetof(Vendors::FumeFx::shdParams_Standard, fireSource) == 84);
static_assert(offsetof(Vendors::FumeFx::shdParams_Standard, fireColors) == 240);
static_assert(offsetof(Vendors::FumeFx::shdParams_Standard, scatteringFade) == 340);
static_assert(sizeof(Vendors::FumeFx::FumeFxVoxelSample) == 196);
static_assert(offsetof(Vendors::FumeFx::FumeFxVoxelSample, extinction) == 184);

extern "C" {
VENDORS_API Vendors::FumeFx::VoxelFlowBase* CreateVoxelFlow();
VENDORS_API void DeleteVoxelFlow(Vendors::FumeFx::VoxelFlowBase* flow);
}
