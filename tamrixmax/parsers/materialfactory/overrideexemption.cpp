#include "tamrixmax/parsers/materialfactory/overrideexemption.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/materialfactory/inputs.h"
#include "tamrixmaxshared/contract/hairmtl.h"
#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxshared/contract/portalmtl.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmaxshared/contract/skinmtl.h"
#include "tamrixmaxshared/contract/volumemtl.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/fresnelshader.h>
#include <host/stdmaterials.h>

#include <algorithm>

namespace Tamrix {
namespace {

constexpr Class_ID NEVER_EXEMPT[] = {
    VOLUME_MTL_CLASS_ID,     SHADOW_CATCHER_MTL_CLASS_ID, RAY_SWITCH_MTL_CLASS_ID, LAYERED_MTL_CLASS_ID,
    HAIR_MTL_CLASS_ID,       SKIN_MTL_CLASS_ID,           PHYSICAL_MTL_CLASS_ID,   BLEND_MTL_CLASS_ID,
    TOP_BOTTOM_MTL_CLASS_ID, DOUBLE_SIDED_MTL_CLASS_ID,   EMISSIVE_MTL_CLASS_ID,   {MULTI_CLASS_ID, 0},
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

constexpr float INCIDENCE_COSINES[] = {1.f, 0.923f, 0.7f, 0.382f};

/// What lets more light through than this is glass.
constexpr float GLASS_THRESHOLD = 0.05f;

bool isGlass(const float ior, const Color& reflection, const Color& refraction) {
    const FresnelShader fresnel{std::max(1.f, ior)};
    float reflectance = 0.f;
    for (const float cosine : INCIDENCE_COSINES) {
        reflectance += fresnel.eval(cosine) / float(std::size(INCIDENCE_COSINES));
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
    if (material.ClassID() != MISSING_PLUGIN_CLASS_ID) {
        return isVRayMaterial(material);
    }
    const IParamBlock2* block = Utils::getParamBlockByIndex(&material, int(VRayBlock::BASIC));
    return block && std::ranges::all_of(VRAY_GLASS_PARAMS, [block](const auto& param) {
               return block->IDtoIndex(param.first) != -1 && block->GetParameterType(param.first) == param.second;
           });
}

bool isGlassVRayMtl(::Mtl& material, const RenderParams& params) {
    const IParamBlock2* block = Utils::getParamBlockByIndex(&material, int(VRayBlock::BASIC));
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
    if (resolved->ClassID() == LIGHT_MTL_CLASS_ID) {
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
