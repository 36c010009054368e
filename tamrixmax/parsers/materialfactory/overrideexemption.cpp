#include "tamrixmax/parsers/materialfactory/overrideexemption.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxshared/contract/portalmtl.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/contract/skinmtl.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/stdmaterials.h>

#include <algorithm>

namespace Tamrix {
namespace {

constexpr Class_ID LIGHT_MATERIAL(0x53b7717a, 0x500d5093);
constexpr Class_ID VRAY_MATERIAL(0x37bf3f2f, 0x7034695c);

/// What a material of a plug-in that is not installed answers. Its parameters are still there.
constexpr Class_ID MISSING_CLASS(0xFFFFFFFF, 0);

constexpr Class_ID NEVER_EXEMPT[] = {
    {0x39874782, 0x378cde97}, // Volume
    {0x398acead, 0xacdc3625}, // Shadow catcher
    {0x3d6b1cec, 0xdeadc001}, // Physical
    {0x250, 0},               // Blend
    RAY_SWITCH_MTL_CLASS_ID,
    LAYERED_MTL_CLASS_ID,
    {0x22c05dd6, 0xca41f546}, // Hair
    SKIN_MTL_CLASS_ID,
    {0x100, 0},               // Top/Bottom
    {0x210, 0},               // Double Sided
    {0x39e763da, 0x51ed61a0}, // A self-illuminating surface
    {MULTI_CLASS_ID, 0},
    {DMTL_CLASS_ID, 0},
};

/// Of a V-Ray material's first block.
struct VRayParam {
    enum : ParamID { REFLECTION = 2, REFRACTION = 5, USE_FRESNEL = 8, IOR = 9, FRESNEL_IOR = 63, LOCK_IOR = 65 };
};

constexpr std::pair<ParamID, ParamType2> VRAY_GLASS_PARAMS[] = {
    {VRayParam::REFLECTION, TYPE_RGBA}, {VRayParam::REFRACTION, TYPE_RGBA}, {VRayParam::USE_FRESNEL, TYPE_BOOL},
    {VRayParam::LOCK_IOR, TYPE_BOOL},   {VRayParam::IOR, TYPE_FLOAT},       {VRayParam::FRESNEL_IOR, TYPE_FLOAT},
};

/// An index of refraction that reflects alike from all sides.
constexpr float MIRROR_IOR = 999.f;

constexpr float INCIDENCE_COSINES[] = {1.f, 0.923f, 0.7f, 0.382f};

/// What lets more light through than this is glass.
constexpr float GLASS_THRESHOLD = 0.05f;

/// Of unpolarised light on a dielectric whose index is at least 1.
float fresnelReflectance(const float cosine, const float ior) {
    const float refracted = std::sqrt(1.f - (1.f - sqr(cosine)) / sqr(ior));
    const float parallel = (refracted - ior * cosine) / (refracted + ior * cosine);
    const float perpendicular = (cosine - ior * refracted) / (cosine + ior * refracted);
    return (sqr(parallel) + sqr(perpendicular)) / 2.f;
}

bool isGlass(const float ior, const Color& reflection, const Color& refraction) {
    float reflectance = 0.f;
    for (const float cosine : INCIDENCE_COSINES) {
        reflectance += fresnelReflectance(cosine, std::max(1.f, ior)) / float(std::size(INCIDENCE_COSINES));
    }
    const float unreflected = 1.f - reflectance * maxComponent(toRgb(reflection));
    return maxComponent(toRgb(refraction) * unreflected) > GLASS_THRESHOLD;
}

bool isGlassMtl(::Mtl& material, const RenderParams& params) {
    const IParamBlock2& block = *material.GetParamBlock(0);
    const TimeValue t = params.time;
    return block.GetInt(MtlParam::MEDIA_MODE, t) != MtlMediaMode::SUBSURFACE &&
           isGlass(block.GetFloat(MtlParam::FRESNEL_IOR, t),
                   block.GetColor(MtlParam::COLOR_REFLECT, t) * block.GetFloat(MtlParam::LEVEL_REFLECT, t),
                   block.GetColor(MtlParam::COLOR_REFRACT, t) * block.GetFloat(MtlParam::LEVEL_REFRACT, t));
}

bool isReadableVRayMtl(::Mtl& material) {
    if (material.ClassID() != MISSING_CLASS || material.SuperClassID() != MATERIAL_CLASS_ID) {
        return material.ClassID() == VRAY_MATERIAL;
    }
    const IParamBlock2* block = Utils::getParamBlockByIndex(&material, 0);
    return block && std::ranges::all_of(VRAY_GLASS_PARAMS, [block](const auto& param) {
               return block->IDtoIndex(param.first) != -1 && block->GetParameterType(param.first) == param.second;
           });
}

bool isGlassVRayMtl(::Mtl& material, const RenderParams& params) {
    const IParamBlock2* block = Utils::getParamBlockByIndex(&material, 0);
    if (!block) {
        return false;
    }
    const TimeValue t = params.time;
    const ParamID iorParam = block->GetInt(VRayParam::LOCK_IOR, t) ? VRayParam::IOR : VRayParam::FRESNEL_IOR;
    const float ior = block->GetInt(VRayParam::USE_FRESNEL, t) ? block->GetFloat(iorParam, t) : MIRROR_IOR;
    return isGlass(ior, block->GetColor(VRayParam::REFLECTION, t), block->GetColor(VRayParam::REFRACTION, t));
}

} // namespace

bool isOverrideExempt(::Mtl* material, const RenderParams& params) {
    ::Mtl* resolved = Utils::resolveMaterial(material, params.time);
    if (!resolved || ArrayView(NEVER_EXEMPT).contains(resolved->ClassID())) {
        return false;
    }
    const RenderParams::MaterialOverride& options = params.mtlOverride;
    if (resolved->ClassID() == LIGHT_MATERIAL) {
        return options.preserveLightMtl;
    }
    if (resolved->ClassID() == PORTAL_MTL_CLASS_ID) {
        return options.preservePortalMtl;
    }
    if (resolved->ClassID() == MTL_CLASS_ID) {
        return options.preserveGlassMtl && isGlassMtl(*resolved, params);
    }
    if (isReadableVRayMtl(*resolved)) {
        return options.preserveGlassMtl && isGlassVRayMtl(*resolved, params);
    }
    return options.preserveUnsupportedMtl;
}

} // namespace Tamrix
