// The host's Standard material. Its shading model, its ambient and filter colours and its other maps are left out.

#include "tamrixlib/math/float4.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmaxshared/conversions.h"

#include <host/stdmaterials.h>

namespace Tamrix {

namespace {

Texmap* getEnabledMap(StdMat2& material, const StdMapId id) {
    const int channel = material.StdIDToChannel(id);
    return channel >= 0 && material.SubTexmapOn(channel) ? material.GetSubTexmap(channel) : nullptr;
}

/// The Phong exponent of the Standard material's highlight is linear in its glossiness.
constexpr float PHONG_EXPONENT_PER_SHININESS = 121.6f;
constexpr float LEAST_PHONG_EXPONENT = 5.4f;
/// A fit of the engine's legacy glossiness scale to Phong exponents: 1 - exp(-(exponent / scale) ^ power).
constexpr float GLOSSINESS_FIT_SCALE = 1369.6072f;
constexpr float GLOSSINESS_FIT_POWER = 0.3125f;

/// The glossiness, on the engine's legacy scale, whose highlight is as wide as the Standard material's.
float toGlossiness(const float shininess) {
    const float phongExponent = shininess * PHONG_EXPONENT_PER_SHININESS + LEAST_PHONG_EXPONENT;
    return 1.f - std::exp(-powApprox(Float4(phongExponent / GLOSSINESS_FIT_SCALE), Float4(GLOSSINESS_FIT_POWER)).x);
}

Rgb getReflection(StdMat2& material, const TimeValue t) {
    Shader* const shader = material.GetShader();
    const float level = shader ? shader->GetSpecularLevel(t) : 0.f;
    return min(toRgb(material.GetSpecular(t)).withAlpha(1.f) * level, monoConstant(1.f));
}

} // namespace

IMaterialSet createFromStdMat(::Mtl& material, const MaterialContext& context) {
    auto& standard = static_cast<StdMat2&>(material);
    const RenderParams& params = context.params;
    const TimeValue t = params.time;
    const float visibility = context.state.visibility;

    NativeMtlData data;
    copyIdentity(material, data);
    data.diffuse =
        createColorOrMap(params, context.node, getEnabledMap(standard, ID_DI),
                         toRgb(standard.GetDiffuse(t)).withAlpha(1.f), {}, 1.f, standard.GetTexmapAmt(ID_DI, t));
    data.opacity = createColorOrMap(params, context.node, getEnabledMap(standard, ID_OP),
                                    monoConstant(standard.GetOpacity(t) * visibility), context.getOpacityFlags(),
                                    visibility, standard.GetTexmapAmt(ID_OP, t));
    data.bump = createBumpMap(params, context.node, getEnabledMap(standard, ID_BU), standard.GetTexmapAmt(ID_BU, t));
    if (material.IsSelfIllumColorOn()) {
        setSelfIllumination(data, createColorOrMap(params, context.node, getEnabledMap(standard, ID_SI),
                                                   toRgb(material.GetSelfIllumColor()).withAlpha(1.f)));
    }

    data.reflection = getReflection(standard, t);
    data.reflectionGlossiness = toGlossiness(standard.GetShininess(t));
    data.brdfFlags |= BRDF_LEGACY_GLOSSINESS;
    data.fresnelIor = MIRROR_IOR;
    return context.makeSet(data);
}

} // namespace Tamrix
