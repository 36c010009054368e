// The FumeFX simulation object: its parameters, its published functions and the Standard shader that it hands out.

#include "standins/vendors/fumefx/cachefile.h"
#include "standins/vendors/src/blockobject.h"

#include <vendors/fumefx.h>

#include <host/animation.h>
#include <host/classdesc.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/object.h>
#include <host/paramblock.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <vector>

namespace Vendors::FumeFx {

namespace {

std::atomic<int> installedVersion{5};

constexpr int BLOCK_COUNT = 4;
/// Entries of the fire's colour gradient, from the coolest flame to the hottest.
constexpr int FIRE_GRADIENT_SIZE = 8;

const std::vector<ParamRow> SIMULATION_ROWS = {
    intParam(Param::GRID_SIZE, u"grid_size", 20),
    floatParam(Param::VOXEL_SIZE, u"voxel_size", 2.f),
    floatParam(Param::SMOKE_RADIUS, u"smoke_radius", 15.f),
    floatParam(Param::TEMPERATURE, u"temperature", 1000.f),
    floatParam(Param::RISE, u"rise", 0.f),
};

const std::vector<ParamRow> SMOKE_ROWS = {
    colorParam(Param::SMOKE_COLOR, u"smoke_color", Color(0.5f, 0.5f, 0.5f)),
    floatParam(Param::SMOKE_OPACITY, u"smoke_opacity", 0.1f),
    texmapParam(Param::SMOKE_MAP, u"smoke_map"),
    boolParam(Param::MULTIPLE_SCATTERING, u"multiple_scattering", true),
    intParam(Param::SCATTERING_DEPTH, u"scattering_depth", 4),
    floatParam(Param::SCATTERING_FADE, u"scattering_fade", 1.f),
};

const std::vector<ParamRow> FIRE_ROWS = {
    boolParam(Param::FIRE_ON, u"fire_on", true),
    intParam(Param::FIRE_SOURCE, u"fire_source", 2),
    floatParam(Param::FIRE_LOW, u"fire_low", 100.f),
    floatParam(Param::FIRE_RANGE, u"fire_range", 900.f),
    floatParam(Param::FIRE_INTENSITY, u"fire_intensity", 4.f),
    colorParam(Param::FIRE_COLOR, u"fire_color", Color(1.f, 0.45f, 0.1f)),
    floatParam(Param::FIRE_OPACITY, u"fire_opacity", 0.f),
    floatParam(Param::EMISSION_FADE, u"emission_fade", 1.f),
    boolParam(Param::FUEL_ON, u"fuel_on"),
    floatParam(Param::FUEL_LOW, u"fuel_low", 0.f),
    floatParam(Param::FUEL_RANGE, u"fuel_range", 1.f),
};

const std::vector<ParamRow> OUTPUT_ROWS = {
    stringParam(Param::OUTPUT_PATH, u"output_path"),
    intParam(Param::CACHE_TYPE, u"cache_type"),
    floatParam(Param::SMOKE_STEP, u"smoke_step", 1.f),
    floatParam(Param::FIRE_STEP, u"fire_step", 1.f),
    floatParam(Param::JITTER, u"jitter", 1.f),
    floatParam(Param::SHADOW_STEP, u"shadow_step", 2.f),
    floatParam(Param::SHADOW_JITTER, u"shadow_jitter", 0.f),
    floatParam(Param::MOTION_BLUR, u"motion_blur"),
    boolParam(Param::ILLUMINATION_MAP, u"illumination_map"),
    intParam(Param::SPACE_WARPS, u"space_warps"),
    intParam(Param::SHADER, u"shader"),
};

/// What the shader parameter chooses, in its order; the last is none.
const MCHAR* const SHADER_NAMES[] = {u"Standard", u"Sprite"};

/// The cache types that function 17 knows, by name, and the ending that each gives the file name.
struct CacheType {
    const MCHAR* name;
    const MCHAR* infix;
};
constexpr CacheType CACHE_TYPES[] = {{u"default", u""}, {u"wavelet", u"_wt"}, {u"retimer", u"_rt"}};

float* newFloats(const std::vector<float>& values) {
    auto* const copy = static_cast<float*>(::operator new(values.size() * sizeof(float)));
    std::copy(values.begin(), values.end(), copy);
    return copy;
}

class FumeFxObject;

/// Hands out the object's smoke map as its only reference; the object owns it.
class StandardShader final : public ReferenceTarget {
public:
    StandardShader(FumeFxObject& owner, const MCHAR* name) : owner(owner), name(name) {}

    void GetClassName(MSTR& result) override { result = name; }
    Class_ID ClassID() override { return Class_ID(0x3b5e1d82, name[1]); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    FumeFxObject& owner;
    const MCHAR* const name;
};

FPInterfaceDesc& describe(const bool current) {
    std::vector<FPFunctionDef> functions = {
        {.ID = GET_CACHE_PATH,
         .internal_name = u"GetPath",
         .result_type = TYPE_STRING,
         .params = {{u"type", TYPE_STRING}}},
        {.ID = GET_SHADER, .internal_name = u"GetShader", .result_type = TYPE_REFTARG},
        {.ID = GET_SPACE_WARP_COUNT, .internal_name = u"GetNumSpaceWarps", .result_type = TYPE_INT},
    };
    if (current) {
        functions.push_back({.ID = GET_STANDARD_SHADER_PARAMS,
                             .internal_name = u"GetshdParams_Standard",
                             .params = {{u"record", TYPE_INT_BP}}});
    }
    static FPInterfaceDesc modern(FUMEFX_INTERFACE, u"FumeFXInterface", {}, nullptr, FP_MIXIN, functions);
    static FPInterfaceDesc legacy(FUMEFX_INTERFACE, u"FumeFXInterface", {}, nullptr, FP_MIXIN,
                                  std::vector(functions.begin(), functions.begin() + 3));
    return current ? modern : legacy;
}

class FumeFxObject final : public BlockGeomObject<FumeFxObject, BLOCK_COUNT>, public IFumeFXFP {
public:
    using BlockGeomObject::BlockGeomObject;

    /// The grid's box, for the viewports.
    void GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) override {
        const float half = gridSize(t) / 2.f;
        box = Box3(Point3(-half, -half, 0.f), Point3(half, half, 2.f * half));
    }

    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == FUMEFX_INTERFACE ? static_cast<IFumeFXFP*>(this) : GeomObject::GetInterface(id);
    }
    void* GetInterface(const ULONG id) override { return GeomObject::GetInterface(id); }

    FPInterfaceDesc* GetDesc() override { return &describe(installedVersion.load() >= 5); }

    FPStatus _dispatch_fn(const FunctionID id, const TimeValue t, FPValue& result, FPParams* const params) override {
        if (!GetDesc()->GetFnDef(id)) {
            return FPS_NO_SUCH_FUNCTION;
        }
        switch (id) {
        case GET_CACHE_PATH:
            // The value keeps the pointer: the text lives on in the object until its next call.
            if (answeredPath = cachePath(params->params[0].s, t); !answeredPath.isNull()) {
                result.Load(TYPE_STRING, answeredPath.data());
            }
            return FPS_OK;
        case GET_SHADER:
            if (const int shader = block(OUTPUT_BLOCK)->GetInt(Param::SHADER, t);
                0 <= shader && shader < int(std::size(shaders))) {
                result.Load(TYPE_REFTARG, static_cast<ReferenceTarget*>(&shaders[shader]));
            }
            return FPS_OK;
        case GET_SPACE_WARP_COUNT:
            result.Load(TYPE_INT, std::max(block(OUTPUT_BLOCK)->GetInt(Param::SPACE_WARPS, t), 0));
            return FPS_OK;
        case GET_STANDARD_SHADER_PARAMS:
            fill(*reinterpret_cast<shdParams_Standard*>(params->params[0].iptr), t);
            return FPS_OK;
        default:
            return FPS_NO_SUCH_FUNCTION;
        }
    }

    Texmap* smokeMap() { return block(1)->GetTexmap(Param::SMOKE_MAP, 0); }

    CacheSettings cacheSettings(const TimeValue t, const int frame) {
        IParamBlock2* const simulation = block(0);
        const float voxel = std::max(simulation->GetFloat(Param::VOXEL_SIZE, t), 1e-3f);
        return {.resolution = std::clamp(simulation->GetInt(Param::GRID_SIZE, t), 1, 256),
                .voxelSize = voxel,
                .radius = simulation->GetFloat(Param::SMOKE_RADIUS, t),
                .temperature = simulation->GetFloat(Param::TEMPERATURE, t),
                .rise = simulation->GetFloat(Param::RISE, t) * float(frame)};
    }

    /// That of the default cache.
    MSTR outputPath(const TimeValue t) { return block(OUTPUT_BLOCK)->GetStr(Param::OUTPUT_PATH, t); }

private:
    /// The cache path that the last call asked for.
    MSTR answeredPath;

    float gridSize(const TimeValue t) {
        return float(block(0)->GetInt(Param::GRID_SIZE, t)) * block(0)->GetFloat(Param::VOXEL_SIZE, t);
    }

    MSTR cachePath(const MSTR& type, const TimeValue t) {
        const MSTR path = outputPath(t);
        const auto* const found =
            std::ranges::find_if(CACHE_TYPES, [&](const CacheType& each) { return type == MSTR(each.name); });
        if (path.isNull() || found == std::end(CACHE_TYPES)) {
            return {};
        }
        const std::u16string text(path.data());
        const std::size_t dot = text.rfind(u'.');
        const std::size_t slash = text.find_last_of(u"\\/");
        const std::size_t split = dot == text.npos || (slash != text.npos && dot < slash) ? text.size() : dot;
        return MSTR((text.substr(0, split) + found->infix + text.substr(split)).c_str());
    }

    void fill(shdParams_Standard& record, const TimeValue t) {
        IParamBlock2* const smoke = block(1);
        IParamBlock2* const fire = block(2);
        IParamBlock2* const output = block(OUTPUT_BLOCK);
        const bool fireOn = fire->GetInt(Param::FIRE_ON, t) != 0;
        const bool fuelOn = fire->GetInt(Param::FUEL_ON, t) != 0;
        record.flags = SMOKE | (fireOn ? TEMPERATURE : 0) | (fuelOn ? FUEL : 0) | (smokeMap() ? TEXTURE : 0);
        record.stepA = output->GetFloat(Param::SMOKE_STEP, t);
        record.stepB = output->GetFloat(Param::FIRE_STEP, t);
        record.jitter = output->GetFloat(Param::JITTER, t);
        record.smokeOpacity = smoke->GetFloat(Param::SMOKE_OPACITY, t);
        record.motionBlur = output->GetFloat(Param::MOTION_BLUR, t);
        record.fireOn = fireOn ? 1 : 0;
        record.fireIntensity = fire->GetFloat(Param::FIRE_INTENSITY, t);
        record.fireOpacity = fire->GetFloat(Param::FIRE_OPACITY, t);
        record.fireRange = fire->GetFloat(Param::FIRE_RANGE, t);
        record.fireLow = fire->GetFloat(Param::FIRE_LOW, t);
        record.fireSource = unsigned(fire->GetInt(Param::FIRE_SOURCE, t));
        const Color smokeColor = smoke->GetColor(Param::SMOKE_COLOR, t);
        record.smokeColorCount = 1;
        record.smokeColors = newFloats({smokeColor.r, smokeColor.g, smokeColor.b});
        record.fuelOn = fuelOn ? 1 : 0;
        record.fuelRange = fire->GetFloat(Param::FUEL_RANGE, t);
        record.fuelLow = fire->GetFloat(Param::FUEL_LOW, t);
        const Color fireColor = fire->GetColor(Param::FIRE_COLOR, t);
        std::vector<float> gradient;
        for (int i = 0; i < FIRE_GRADIENT_SIZE; ++i) {
            const float heat = float(i + 1) / float(FIRE_GRADIENT_SIZE);
            gradient.insert(gradient.end(), {fireColor.r * heat, fireColor.g * heat * heat, fireColor.b * heat * heat});
        }
        record.fireColorCount = FIRE_GRADIENT_SIZE;
        record.fireColors = newFloats(gradient);
        record.shadowStep = output->GetFloat(Param::SHADOW_STEP, t);
        record.shadowJitter = output->GetFloat(Param::SHADOW_JITTER, t);
        record.illuminationMap = output->GetInt(Param::ILLUMINATION_MAP, t) != 0 ? 1 : 0;
        record.multipleScattering = smoke->GetInt(Param::MULTIPLE_SCATTERING, t) != 0 ? 1 : 0;
        record.scatteringDepth = smoke->GetInt(Param::SCATTERING_DEPTH, t);
        record.emissionFade = fire->GetFloat(Param::EMISSION_FADE, t);
        record.scatteringFade = smoke->GetFloat(Param::SCATTERING_FADE, t);
    }

    StandardShader shaders[std::size(SHADER_NAMES)] = {{*this, SHADER_NAMES[0]}, {*this, SHADER_NAMES[1]}};
};

RefTargetHandle StandardShader::GetReference(const int i) {
    return i == 0 ? owner.smokeMap() : nullptr;
}

class FumeFxDesc final : public ClassDesc2 {
public:
    FumeFxDesc()
        : simulation({.id = 0, .name = u"FumeFX_Simulation", .classDesc = this, .reference = 0}, SIMULATION_ROWS),
          smoke({.id = 1, .name = u"FumeFX_Smoke", .classDesc = this, .reference = 1}, SMOKE_ROWS),
          fire({.id = 2, .name = u"FumeFX_Fire", .classDesc = this, .reference = 2}, FIRE_ROWS),
          output({.id = 3, .name = u"FumeFX_Output", .classDesc = this, .reference = 3}, OUTPUT_ROWS) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL = FALSE) override { return static_cast<GeomObject*>(new FumeFxObject(*this)); }
    const MCHAR* ClassName() override { return u"FumeFX"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return FUMEFX_CLASS_ID; }
    const MCHAR* Category() override { return u"FumeFX"; }

private:
    ParamBlockDesc2 simulation;
    ParamBlockDesc2 smoke;
    ParamBlockDesc2 fire;
    ParamBlockDesc2 output;
};

/// What scripts call to fill a cache.
class CacheInterface final : public FPStaticInterface {
public:
    static constexpr FunctionID SIMULATE = 0;

    CacheInterface()
        : FPStaticInterface(CACHE_INTERFACE, u"FumeFXCache", {}, nullptr, FP_CORE,
                            {{.ID = SIMULATE,
                              .internal_name = u"simulate",
                              .result_type = TYPE_BOOL,
                              .params = {{u"node", TYPE_INODE}, {u"first", TYPE_INT}, {u"last", TYPE_INT}}}}) {}

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* const params) override {
        if (id != SIMULATE) {
            return FPS_NO_SUCH_FUNCTION;
        }
        result.Load(TYPE_BOOL, simulate(params->params[0].n, params->params[1].i, params->params[2].i));
        return FPS_OK;
    }
};

} // namespace

void install() {
    static FumeFxDesc desc;
    static CacheInterface cache;
    addGeomClasses({&desc});
}

void setInstalledVersion(const int major) {
    installedVersion.store(major);
}

bool simulate(INode* const node, const int firstFrame, const int lastFrame) {
    auto* const object = node ? dynamic_cast<FumeFxObject*>(node->GetObjectRef()->FindBaseObject()) : nullptr;
    if (!object) {
        return false;
    }
    const std::u16string path = object->outputPath(0).data() ? object->outputPath(0).data() : u"";
    if (path.empty()) {
        return false;
    }
    for (int frame = firstFrame; frame <= lastFrame; ++frame) {
        const TimeValue t = frame * GetTicksPerFrame();
        if (!writeCacheFile(cacheFileName(path, frame), object->cacheSettings(t, frame))) {
            return false;
        }
    }
    return true;
}

} // namespace Vendors::FumeFx

extern "C" VENDORS_API void InstallFumeFx() {
    Vendors::FumeFx::install();
}
