#include "standins/engine/src/tracing/bsdf.h"

#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/fresnelshader.h>
#include <engine/hairmtl.h>

namespace Tamrix::Engine {
namespace {

constexpr float MIN_IOR = 0.01f;

/// Dispersion by Cauchy's equation n = A + B / lambda^2, fitted to the index at the Fraunhofer d line and to the Abbe
/// number V = (n_d - 1) / (n_F - n_C). Wavelengths in micrometres.
constexpr float D_LINE = 0.5876f;
constexpr float F_LINE = 0.4861f;
constexpr float C_LINE = 0.6563f;
/// The wavelength that stands for each colour channel, near the dominant ones of the sRGB primaries.
constexpr float CHANNEL_WAVELENGTHS[] = {0.610f, 0.550f, 0.465f};

float cauchyIor(const float dLineIor, const float abbeNumber, const float wavelength) {
    const float b = (dLineIor - 1.f) / (abbeNumber * (1.f / sqr(F_LINE) - 1.f / sqr(C_LINE)));
    return dLineIor + b * (1.f / sqr(wavelength) - 1.f / sqr(D_LINE));
}

/// How much nearer to head-on the facets of the roughest surface are seen than the surface itself.
constexpr float ROUGH_FRESNEL_SHIFT = 0.6f;

/// Light that is reflected onto a diffuse surface is spread out, so that it can be sampled and leaves no fireflies.
constexpr float MIN_GI_ROUGHNESS = 0.25f;

/// On the old scale, a glossiness g stands for the Phong exponent LEGACY_PHONG_SCALE * (-ln(1 - g))^LEGACY_PHONG_POWER.
constexpr float LEGACY_PHONG_SCALE = 1369.6072f;
constexpr float LEGACY_PHONG_POWER = 3.2f;

float toRoughness(const float glossiness, const NativeMtlData& layer) {
    if (layer.brdfFlags & BRDF_LEGACY_GLOSSINESS) {
        const float phongExponent =
            LEGACY_PHONG_SCALE * std::pow(-std::log(1.f - saturate(glossiness)), LEGACY_PHONG_POWER);
        // The microfacet roughness whose highlight matches that of the Phong lobe.
        return std::sqrt(2.f / (phongExponent + 2.f));
    }
    return sqr(1.f - saturate(glossiness));
}

Dir mirror(const Dir& direction, const Dir& normal) {
    return direction - normal * (2.f * dot(direction, normal));
}

} // namespace

Bsdf::Bsdf(SurfaceContext& context) : toWorld(Matrix33::basisAround(context.getShadingNormal())) {
    const NativeMtlData& layer = context.getLayer();
    if (const Material* material = context.getPickedMaterial(); material && material->getHair()) {
        toLocal = toWorld.transposed();
        geometryNormal = toLocal * context.getGeometryNormal();
        setUpFibre(context, *material->getHair());
        return;
    }
    const Rgb reflectColor = context.evalReflectance(layer.reflection);
    const Rgb refractColor = context.evalReflectance(layer.refraction);
    if (!reflectColor.isBlack()) {
        setUpReflection(context);
    }
    toLocal = toWorld.transposed();
    toViewer = toLocal * -context.getRay().direction;
    geometryNormal = toLocal * context.getGeometryNormal();
    smoothNormal = toLocal * context.getShadingNormal(NormalKind::UNBUMPED);
    bumpSharpness = context.getSample().stage.settings.bumpSharpness;
    shiftsShadows = context.getSample().stage.settings.shadowShift < 1.f;

    // Without caustics, light on its way to a diffuse surface meets glass as if it were a thin and clear pane.
    const bool likeShadow = context.getRayKind() == RayKind::NORMAL && layer.refractionMode != RefractionMode::CAUSTICS;
    thin = likeShadow || layer.refractionMode == RefractionMode::THIN;
    leaving = context.isBacksideHit() && !thin && !refractColor.isBlack();
    const auto evalRelativeIor = [&](const ColorOrMap& value) {
        const float ior = std::max(context.evalMono(value), MIN_IOR);
        return leaving ? 1.f / ior : ior;
    };

    if (!reflectColor.isBlack()) {
        const float roughness = std::sqrt(reflection.roughness.x * reflection.roughness.y);
        const float cosine = lerp(toViewer.z, 1.f, roughness * ROUGH_FRESNEL_SHIFT);
        albedos.reflect = reflectColor * FresnelShader{evalRelativeIor(layer.fresnelIor)}.eval(cosine);
    }
    float left = 1.f - maxComponent(albedos.reflect);

    if (!refractColor.isBlack()) {
        albedos.refract = refractColor * left;
        left *= 1.f - maxComponent(refractColor);
        if (!likeShadow) {
            relativeIor = evalRelativeIor(layer.ior);
            if (layer.dispersion && *layer.dispersion > 0.f && !thin) {
                abbeNumber = *layer.dispersion;
                dLineIor = std::max(context.evalMono(layer.ior), MIN_IOR);
            }
            refraction.roughness = Vector2(toRoughness(context.evalMono(layer.refractionGlossiness), layer));
        }
    }

    if (left > 0.f) {
        const float translucent = saturate(context.evalMono(layer.translucencyFraction));
        const float beneath = layer.sssAmount.isBlack() ? 0.f : saturate(context.evalMono(layer.sssAmount));
        albedos.diffuse = context.evalReflectance(layer.diffuse) * (left * (1.f - translucent) * (1.f - beneath));
        if (beneath > 0.f) {
            subsurfaceShare = left * (1.f - translucent) * beneath;
            subsurfaceAlbedo = context.evalReflectance(layer.sssColor);
        }
        if (translucent > 0.f) {
            albedos.translucency = context.evalReflectance(layer.translucency) * (left * translucent);
        }
    }
    const float total = sum(albedos.total());
    probabilityScale = total > 0.f ? 1.f / total : 0.f;
}

void Bsdf::setUpReflection(SurfaceContext& context) {
    const NativeMtlData& layer = context.getLayer();
    const float smoothest = context.getRayKind() == RayKind::NORMAL ? MIN_GI_ROUGHNESS : 0.f;
    const float roughness = std::max(toRoughness(context.evalMono(layer.reflectionGlossiness), layer), smoothest);
    const float anisotropy = 2.f * saturate(context.evalMono(layer.anisotropy)) - 1.f;
    reflection.roughness = Vector2(roughness);
    if (anisotropy == 0.f || reflection.isSmooth()) {
        return;
    }
    // The aspect of Burley's "Physically Based Shading at Disney", 2012.
    const float aspect = std::sqrt(1.f - 0.9f * std::fabs(anisotropy));
    reflection.roughness =
        (anisotropy > 0.f ? Vector2(1.f / aspect, aspect) : Vector2(aspect, 1.f / aspect)) * roughness;
    const float angle = 2.f * PI * context.evalMono(layer.anisotropyRotation);
    toWorld = context.getTangentFrame() * AffineTm::rotation(Dir::UNIT_Z, angle).getLinear();
}

bool Bsdf::canBeLit() const {
    return fibre.hasValue() || !albedos.diffuse.isBlack() || !albedos.translucency.isBlack() ||
           (!albedos.reflect.isBlack() && hasHighlights());
}

BsdfValue Bsdf::eval(const Dir& toLight) const {
    if (fibre) {
        return evalFibre(toLight);
    }
    const Dir local = toLocal * toLight;
    const bool aboveTrueSurface = dot(local, geometryNormal) > 0.f;
    // Below the true surface but above the smooth one, only light samples find the light, from shifted shadow rays.
    const bool onViewersSide = aboveTrueSurface || (shiftsShadows && local.z > 0.f);
    const float diffuse = onViewersSide ? std::max(local.z, 0.f) / PI : 0.f;
    const float translucency = onViewersSide ? 0.f : std::max(-local.z, 0.f) / PI;
    const float reflect = aboveTrueSurface ? getReflectionPdf(local) : 0.f;
    const float shadowing = onViewersSide ? getBumpShadowing(local) : 1.f;
    return {
        .terms = {albedos.diffuse * (diffuse * shadowing), albedos.translucency * translucency,
                  albedos.reflect * (reflect * shadowing), Rgb::BLACK},
        .diffusePdf = aboveTrueSurface ? getProbability(DIFFUSE) * diffuse : 0.f,
        .translucencyPdf = getProbability(TRANSLUCENCY) * translucency,
        .reflectPdf = getProbability(REFLECT) * reflect,
    };
}

Optional<BsdfSample> Bsdf::sample(float choice, const Vector2 random) const {
    if (fibre) {
        return sampleFibre(choice, random);
    }
    Lobe lobe = nullptr;
    for (const Lobe candidate : LOBES) {
        if (choice >= 0.f && getProbability(candidate) > 0.f) {
            lobe = candidate;
            choice -= getProbability(candidate);
        }
    }
    if (!lobe) {
        return {};
    }

    const float probability = getProbability(lobe);
    Dir local;
    float pdf = INFINITE_FLOAT;
    Rgb spectral = Rgb::WHITE;
    if (lobe == REFRACT && abbeNumber > 0.f) {
        // One channel, chosen by what is left of the choice, goes on with its own index, and counts three times.
        const int channel = std::clamp(int(-choice / probability * 3.f), 0, 2);
        const float ior = cauchyIor(dLineIor, abbeNumber, CHANNEL_WAVELENGTHS[channel]);
        local = sampleRefraction(random, leaving ? 1.f / ior : ior);
        spectral = Rgb::BLACK;
        spectral[channel] = 3.f;
    } else if (lobe == REFRACT) {
        local = sampleRefraction(random, relativeIor);
    } else if (lobe == REFLECT) {
        local = sampleReflection(random);
        pdf = hasHighlights() ? probability * getReflectionPdf(local) : INFINITE_FLOAT;
    } else {
        const Dir upwards = liftToHemisphere(sampleDisk(random));
        if (dot(upwards, geometryNormal) <= 0.f) {
            return {};
        }
        local = lobe == DIFFUSE ? upwards : -upwards;
        pdf = probability * upwards.z / PI;
    }
    const float shadowing = lobe == DIFFUSE || lobe == REFLECT ? getBumpShadowing(local) : 1.f;
    return BsdfSample{lobe, normalize(toWorld * local), albedos.*lobe * spectral * (shadowing / probability), pdf};
}

float Bsdf::getBumpShadowing(const Dir& local) const {
    // The shadowing function of Chiang, Li and Burley, raised to the sharpness: the bumped normal is the local Z.
    const float tilt = smoothNormal.z;
    if (bumpSharpness <= 0.f || tilt >= 1.f || local.z <= 0.f || tilt <= 0.f) {
        return 1.f;
    }
    const float g = std::clamp(dot(smoothNormal, local) / (local.z * tilt), 0.f, 1.f);
    return std::pow(g * (1.f + g * (1.f - g)), bumpSharpness);
}

float Bsdf::getReflectionPdf(const Dir& toLight) const {
    if (!hasHighlights()) {
        return 0.f;
    }
    return reflection.getReflectionPdf(toViewer, toLight) +
           reflection.getReflectionPdf(toViewer, mirror(toLight, geometryNormal));
}

Dir Bsdf::sampleReflection(const Vector2 random) const {
    return keepOnSide(mirror(-toViewer, reflection.sampleNormal(toViewer, random)), 1.f);
}

Dir Bsdf::sampleRefraction(const Vector2 random, const float ior) const {
    const Dir normal = refraction.sampleNormal(toViewer, random);
    const Dir reflected = mirror(-toViewer, normal);
    if (thin) {
        return keepOnSide(mirror(reflected, Dir::UNIT_Z), -1.f);
    }
    const float cosIncident = dot(toViewer, normal);
    const float cosTransmittedSquared = 1.f - (1.f - sqr(cosIncident)) / sqr(ior);
    if (cosTransmittedSquared <= 0.f) {
        return keepOnSide(reflected, 1.f);
    }
    return keepOnSide((normal * cosIncident - toViewer) / ior - normal * std::sqrt(cosTransmittedSquared), -1.f);
}

Dir Bsdf::keepOnSide(const Dir& direction, const float side) const {
    return dot(direction, geometryNormal) * side < 0.f ? mirror(direction, geometryNormal) : direction;
}

} // namespace Tamrix::Engine
