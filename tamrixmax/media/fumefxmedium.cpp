#include "tamrixmax/media/fumefxmedium.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/math/float4.h"
#include "tamrixmax/maxapi/surfaceshadecontext.h"
#include "tamrixmax/media/gridcolours.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/shadecontext.h>
#include <engine/voxelmedium.h>
#include <host/material.h>
#include <vendors/fumefx.h>
#include <windows/modules.h>

#include <algorithm>

namespace Tamrix {
namespace {

namespace Fume = Vendors::FumeFx;

const char* const LIBRARY_NAME = "FumeFx.dlo";
const char* const CREATE_EXPORT = "?CreateVoxelFlow@@YAPEAVVoxelFlowBase@@XZ";
const char* const DELETE_EXPORT = "?DeleteVoxelFlow@@YAXPEAVVoxelFlowBase@@@Z";
const String MISSING_LIBRARY_TEXT = u"Could not find FumeFx.dlo. Tamrix Renderer is not able to render FumeFX nodes "
                                    u"without proper installation of FumeFX.";
const String WRONG_LIBRARY_TEXT = u"Invalid version of FumeFx.dlo. Tamrix Renderer is not able to render FumeFX "
                                  u"nodes without proper installation of FumeFX.";

/// Tried in turn when the cache path's own extension names no file of the frame.
const char16_t* const FALLBACK_EXTENSIONS[] = {u"fxd", u"f3d", u"vdb"};
constexpr int FRAME_DIGITS = 4;

/// The shader's channels, and the bits with which the cache loads them.
constexpr std::pair<int, int> LOAD_FLAGS[] = {
    {Fume::SMOKE, Fume::CACHE_SMOKE},       {Fume::TEMPERATURE, Fume::CACHE_TEMPERATURE},
    {Fume::FUEL, Fume::CACHE_FUEL},         {Fume::TEXTURE, Fume::CACHE_TEXTURE},
    {Fume::VELOCITY, Fume::CACHE_VELOCITY}, {Fume::COLOR, Fume::CACHE_COLOR},
};

constexpr float FADE_SCALE = 10.f;
constexpr float ALBEDO_GUARD = 0.000001f;
constexpr float SAMPLE_FAR = -10000.f;

int toLoadFlags(const int shaderFlags) {
    int result = 0;
    for (const auto& [shaderBit, loadBit] : LOAD_FLAGS) {
        result |= shaderFlags & shaderBit ? loadBit : 0;
    }
    return result;
}

Rgb fromFumeFx(const float c[3]) {
    return toWideGridColour(Rgb(c[0], c[1], c[2])) * GRID_COLOUR_SCALE;
}

float fade(const float value) {
    return std::min(1.f, FADE_SCALE * value);
}

/// Lighting is the engine's job: FumeFX is told that white light reaches every point.
class DummyLightSampler final : public Fume::vfLightSampler {
public:
    int Illuminate(const float*, float colour[3]) override {
        colour[0] = colour[1] = colour[2] = 1.f;
        return 1;
    }
};

/// The shader's maps, evaluated where FumeFX shades.
class FumeFxTextureSampler final : public Fume::vfMapSampler {
public:
    FumeFxTextureSampler(const Stack<Texmap*>& texmaps, MutablePositionShadeContext& shade)
        : texmaps(texmaps), shade(shade) {}

    bool HasMap(const int index) override { return 0 <= index && index < texmaps.size(); }
    void GetColor(const int index, float colour[3]) override {
        const AColor value = texmaps[index]->EvalColor(shade);
        colour[0] = value.r;
        colour[1] = value.g;
        colour[2] = value.b;
    }

private:
    const Stack<Texmap*>& texmaps;
    MutablePositionShadeContext& shade;
};

Fume::FumeFxVoxelSample freshSample() {
    Fume::FumeFxVoxelSample sample{};
    sample.mode = Fume::LOOKUP_MODE;
    sample.channels = 1;
    sample.lights = 1;
    sample.weights[0] = sample.weights[1] = sample.weights[2] = 1.f;
    sample.nearest = sample.farthest = SAMPLE_FAR;
    return sample;
}

String frameNumber(const int frame) {
    String digits = Utils::toString(frame < 0 ? -std::int64_t(frame) : std::int64_t(frame));
    if (frame < 0) {
        return u"-" + digits;
    }
    while (digits.size() < FRAME_DIGITS) {
        digits = u"0" + digits;
    }
    return digits;
}

} // namespace

/// What a march or a point sample evaluates the maps with.
struct FumeFxMedium::Sampler {
    MutablePositionShadeContext shade;
    FumeFxTextureSampler maps;

    Sampler(IShadeContext& context, const RenderParams& params, const Stack<Texmap*>& texmaps)
        : shade(context, params), maps(texmaps, shade) {}
};

SharedPtr<FumeFxMedium::ShaderRecord> makeShaderRecord() {
    /// The arrays that FumeFX allocates go with the record.
    struct OwnedRecord {
        Fume::shdParams_Standard record{};

        OwnedRecord() = default;
        OwnedRecord(const OwnedRecord&) = delete;
        ~OwnedRecord() {
            for (void* const array : {static_cast<void*>(record.smokeColors), static_cast<void*>(record.fireColors),
                                      static_cast<void*>(record.reserved112), static_cast<void*>(record.reserved152),
                                      static_cast<void*>(record.reserved256)}) {
                if (array) {
                    ::operator delete(array);
                }
            }
        }
    };
    const SharedPtr<OwnedRecord> owner = makeShared<OwnedRecord>();
    return SharedPtr<Fume::shdParams_Standard>(owner, &owner->record);
}

Io::Path FumeFxMedium::findCacheFile(const Io::Path& cachePath, const int frame) {
    const auto [directory, name, extension] = cachePath.split(Io::Path::SplitFlag::WITHOUT_EXTENSION);
    const Io::Path stem = directory / (name + frameNumber(frame));
    const auto withExtension = [&](const String& ending) { return Io::Path(stem.genericStr() + u"." + ending); };
    if (const Io::Path own = withExtension(extension); Io::fileExists(own)) {
        return own;
    }
    for (const char16_t* const fallback : FALLBACK_EXTENSIONS) {
        if (const Io::Path candidate = withExtension(fallback); Io::fileExists(candidate)) {
            return candidate;
        }
    }
    throw FumeFxException(u"Failed to find FumeFX cache file: " + stem.shownStr() +
                          u" with any of these extensions .fxd|.f3d|.vdb");
}

FumeFxMedium::FumeFxMedium(const Io::Path& cachePath, const int frame, const AnimatedType<AffineTm>& nodeTransform,
                           SharedPtr<ShaderRecord> shaderRecord, Stack<Texmap*> maps, const RenderParams& renderParams)
    : shader(std::move(shaderRecord)), texmaps(std::move(maps)), params(renderParams) {
    library = LoadLibraryA(LIBRARY_NAME);
    if (!library) {
        throw FumeFxException(MISSING_LIBRARY_TEXT);
    }
    // Whatever fails from here on leaves neither the voxel flow nor the library behind.
    struct Undo {
        FumeFxMedium& medium;
        bool done = false;
        ~Undo() {
            if (!done) {
                if (medium.flow) {
                    medium.deleteFlow(medium.flow);
                    medium.flow = nullptr;
                }
                FreeLibrary(medium.library);
                medium.library = nullptr;
            }
        }
    } undo{*this};

    createFlow = reinterpret_cast<CreateVoxelFlow>(GetProcAddress(library, CREATE_EXPORT));
    deleteFlow = reinterpret_cast<DeleteVoxelFlow>(GetProcAddress(library, DELETE_EXPORT));
    if (!createFlow || !deleteFlow) {
        throw FumeFxException(WRONG_LIBRARY_TEXT);
    }
    const Io::Path file = findCacheFile(cachePath, frame);
    const int loadFlags = toLoadFlags(shader->flags);

    flow = createFlow();
    flow->Initialize();
    Fume::VoxelFlowTransform identity{};
    identity.rows[0][0] = identity.rows[1][1] = identity.rows[2][2] = 1.f;
    identity.flags[1] = -1;
    if (flow->LoadCache(file.genericStr().cStr(), identity, shader->flags, loadFlags, 0, Fume::WHOLE_FILE) != 1 ||
        flow->nx < 1 || flow->ny < 1 || flow->nz < 1) {
        // A frame without voxels leaves nothing to march through.
        throw FumeFxException(u"Failed to load FumeFx cache file: " + file.shownStr());
    }

    if (shader->fireOn != 0 && shader->fireRange > 0.f) {
        const int code = shader->fireSource > 1u ? Fume::CACHE_TEMPERATURE : Fume::CACHE_SMOKE;
        flow->PrepareChannel(code, shader->fireLow, shader->fireRange);
    }
    if (shader->fuelOn != 0 && shader->fuelRange > 0.f) {
        flow->PrepareChannel(Fume::CACHE_FUEL, shader->fuelLow, shader->fuelRange);
    }
    emissionPresent = shader->fireOn != 0;
    singleBounce = shader->multipleScattering == 0;

    const float s = flow->voxelSize;
    const float cx = flow->centreX;
    const float cy = flow->centreY;
    const float hx = flow->halfX;
    const float hy = flow->halfY;
    const float z0 = flow->baseZ;
    gridToObject = AffineTm(Float4(s, 0.f, 0.f, cx - hx), Float4(0.f, s, 0.f, cy - hy), Float4(0.f, 0.f, s, z0));
    boxMinimum = Pos(cx - hx, cy - hy, z0);
    boxMaximum = Pos(cx + hx, cy + hy, z0 + flow->height);

    const AffineTm objectToGrid = gridToObject.inverse();
    AnimatedType<AffineTm> worldToGrid = nodeTransform;
    for (int i = 0; i <= nodeTransform.getSegmentCount(); ++i) {
        worldToGrid[i] = objectToGrid * nodeTransform[i].inverse();
    }
    marcher = std::make_unique<GridMarcher>(std::move(worldToGrid), flow->nx, flow->ny, flow->nz, emissionPresent);
    undo.done = true;
}

FumeFxMedium::~FumeFxMedium() {
    if (flow) {
        deleteFlow(flow);
    }
    if (library) {
        FreeLibrary(library);
    }
}

bool FumeFxMedium::countsSamples(const int requests) const {
    return (requests & MEDIUM_ABSORPTION) && (!emissionPresent || (requests & MEDIUM_EMISSION));
}

MediumSample FumeFxMedium::sample(const Pos& grid, const float stepInVoxels, const bool rayFlag, const int rayDepth,
                                  Sampler& sampler) const {
    const Pos object = gridToObject * grid;
    sampler.shade.objectPosition = toPoint3(object);
    sampler.shade.worldPosition = toPoint3(sampler.shade.objectToWorld * object);
    const float position[3] = {object.x, object.y, object.z};

    Fume::FumeFxVoxelSample voxel = freshSample();
    if (flow->HasData(position, shader->flags, voxel) == 0) {
        return {};
    }
    voxel.mode = Fume::SHADE_MODE;
    voxel.stepLength = stepInVoxels * flow->voxelSize;
    DummyLightSampler lights;
    float velocity[3] = {};
    float offset[3] = {};
    int output = 0;
    int done = rayFlag ? 0 : 1;
    if (flow->Shade(position, *shader, voxel, lights, sampler.maps, velocity, offset, output, done) == 0 || done == 0) {
        return {};
    }

    const float absorption[3] = {voxel.absorption[0] + voxel.extinction[0], voxel.absorption[1] + voxel.extinction[1],
                                 voxel.absorption[2] + voxel.extinction[2]};
    MediumSample result;
    result.absorption = max(fromFumeFx(absorption), Rgb::BLACK);
    Rgb emission = fromFumeFx(voxel.emission);
    Rgb scattering = fromFumeFx(voxel.scattering);
    if (!rayFlag) {
        emission = emission * fade(shader->emissionFade);
        scattering = rayDepth > shader->scatteringDepth ? Rgb::BLACK : scattering * fade(shader->scatteringFade);
    }
    result.emission = max(emission, Rgb::BLACK);
    const Rgb guarded = result.absorption + Rgb(ALBEDO_GUARD, ALBEDO_GUARD, ALBEDO_GUARD);
    result.scattering =
        Rgb(std::clamp(scattering.r / guarded.r, 0.f, 1.f), std::clamp(scattering.g / guarded.g, 0.f, 1.f),
            std::clamp(scattering.b / guarded.b, 0.f, 1.f));
    return result;
}

MediumSample FumeFxMedium::sampleAt(IShadeContext& context, const float distance, const int requests) const {
    if (context.getContextKind() == ContextKind::ENVIRONMENT) {
        return {};
    }
    return marcher->sampleAt(
        context.getRay(), context.getShutterTime(), distance, countsSamples(requests), [&](const Pos& grid) {
            Sampler sampler(context, params, texmaps);
            return sample(grid, 1.f, context.getRayKind() == RayKind::DIRECT, context.getRayDepth(), sampler);
        });
}

bool FumeFxMedium::marchRay(MediumSegmentList& result, IShadeContext& context, const float start, const float length,
                            const float maxOpticalDepth, const int requests, BlockArena& arena) const {
    if (context.getContextKind() == ContextKind::ENVIRONMENT) {
        result = MediumSegmentList(arena);
        return true;
    }
    const float time = context.getShutterTime();
    const bool rayFlag = context.getRayKind() == RayKind::DIRECT;
    const int rayDepth = context.getRayDepth();
    Sampler sampler(context, params, texmaps);
    const std::uint32_t seed = GridMarcher::seedFrom(context.getRandomPair().x);
    const bool coarse = requests & MEDIUM_COARSE;
    const float factor = coarse ? shader->shadowStep : std::min(shader->stepA, shader->stepB);
    const float jitter = coarse ? shader->shadowJitter : shader->jitter;
    result = marcher->march(
        context.getRay(), time, start, length, maxOpticalDepth, seed, factor * flow->stepScale, false,
        [&](const Pos& position, const float gridStep, float) {
            return sample(position, gridStep, rayFlag, rayDepth, sampler);
        },
        countsSamples(requests), jitter, arena);
    return true;
}

MediumCoefficients FumeFxMedium::evalCoefficients(IShadeContext& point, MapEvalCache*) const {
    return sampleCoefficients(*this, point, 0.f, singleBounce);
}

bool FumeFxMedium::sampleVoxels(VoxelMediumData& result, IShadeContext& point) const {
    result.directionality = 0.f;
    result.singleBounce = singleBounce;
    const float step = std::min(shader->stepA, shader->stepB) * flow->stepScale;
    Sampler sampler(point, params, texmaps);
    // The camera's rays see the voxels unfaded; the others faded, and without scattering after so many bounces.
    // The cache holds one frame, which only the node's transform moves during the shutter.
    Tamrix::sampleVoxels(
        *marcher, step, [&](const Pos& position, float) { return sample(position, step, false, 0, sampler); }, result);
    result.indirectVoxels = std::move(result.voxels);
    Tamrix::sampleVoxels(
        *marcher, step, [&](const Pos& position, float) { return sample(position, step, true, 0, sampler); }, result);
    result.scatteringDepth = shader->scatteringDepth;
    result.jitter = shader->jitter;
    return true;
}

float FumeFxMedium::getStepSize() const {
    return std::min(shader->stepA, shader->stepB) * flow->stepScale * flow->voxelSize;
}

} // namespace Tamrix
