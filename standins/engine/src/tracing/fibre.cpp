// The Bsdf of a point of hair. Everything that the fibre scatters is its reflection lobe.

#include "standins/engine/src/scene/instance.h"
#include "standins/engine/src/tracing/bsdf.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/hairmtl.h>

namespace Tamrix::Engine {
namespace {

/// How much pigment the melanin amount 0.5 stands for: that of brown hair.
constexpr float BROWN_CONCENTRATION = 1.3f;
/// Keeps the concentration of black hair finite.
constexpr float MAX_MELANIN = 0.99f;

/// The tilt that one unit of the highlight shift stands for.
constexpr float SHIFT_UNIT_DEGREES = 5.f;

/// The azimuthal roughness of the least and of the most soft hair.
constexpr float HARDEST_SOFTNESS = 0.3f;
constexpr float SOFTEST_SOFTNESS = 1.f;

/// A glint is this much brighter than the coloured reflection, and so many strands have one.
constexpr float GLINT_GAIN = 4.f;
constexpr float GLINT_SHARE = 0.1f;

/// The tint is the colour that light keeps on its way through the middle of a fibre, two radii long.
constexpr float TINT_PATH_LENGTH = 2.f;

/// The mean of the sine of the angle to the fibre over the sphere, times 4 pi.
constexpr float FIBRE_DIFFUSE_NORMALIZATION = PI * PI;

/// The same for every point of a strand, and different from strand to strand.
std::pair<float, float> getStrandRandoms(const SurfaceContext& context) {
    const Abstract::InstanceData* data = context.getInstanceData();
    const std::uint64_t seed =
        data ? data->getInstanceHash() : std::uint64_t(std::uintptr_t(context.getHit().instance));
    const std::uint64_t first = mixBits(seed);
    const std::uint64_t second = mixBits(first + GOLDEN_STEP);
    constexpr float TO_UNIT = 1.f / 4294967296.f;
    return {float(first >> 32) * TO_UNIT, float(second >> 32) * TO_UNIT};
}

/// The fibre runs along a strand, or else along the second mapping coordinate of the first channel, from root to tip.
Dir getFibreAxis(SurfaceContext& context) {
    const Dir normal = context.getShadingNormal();
    const Optional<Dir> strandAxis = context.getStrandAxis();
    Dir along = strandAxis ? *strandAxis : context.getUvwTangents(1).column(1);
    along = along - normal * dot(along, normal);
    if (!(lengthSquared(along) > 0.f) || !isFinite(along)) {
        return context.getTangentFrame().column(0);
    }
    return normalize(along);
}

} // namespace

void Bsdf::setUpFibre(SurfaceContext& context, const HairMtlData& hair) {
    const auto [melaninRandom, glintRandom] = getStrandRandoms(context);
    const bool simplified = context.getRayKind() == RayKind::NORMAL && hair.giSimplification > 0.f;

    FibreLook look;
    const float melanin = std::min(saturate(context.evalMono(hair.melanin)), MAX_MELANIN);
    const float red = saturate(context.evalMono(hair.pheomelanin));
    const float concentration = BROWN_CONCENTRATION * melanin / (1.f - melanin) *
                                lerp(1.f, 2.f * melaninRandom, saturate(hair.randomizeMelanin));
    const Rgb tint = context.evalReflectance(hair.tint);
    look.absorption = getPigmentAbsorption(concentration * (1.f - red), concentration * red) +
                      mapLanes(tint, [](const float t) { return -std::log(std::max(t, 1e-4f)) / TINT_PATH_LENGTH; });
    look.ior = std::max(context.evalMono(hair.ior), 1.001f);
    look.roughness = 1.f - saturate(context.evalMono(hair.glossiness));
    look.colorlessRoughness = look.roughness * (1.f - saturate(context.evalMono(hair.colorlessGlossiness)));
    look.softness = lerp(HARDEST_SOFTNESS, SOFTEST_SOFTNESS, saturate(context.evalMono(hair.softness)));
    if (simplified) {
        // Rougher fibres scatter indirect light more evenly, and so with less noise.
        look.roughness = lerp(look.roughness, 1.f, hair.giSimplification);
        look.colorlessRoughness = lerp(look.colorlessRoughness, 1.f, hair.giSimplification);
    }
    look.scaleTilt = SHIFT_UNIT_DEGREES * PI / 180.f * context.evalMono(hair.highlightShift);
    look.colorlessTint = context.evalReflectance(hair.colorlessSpecular);
    look.transmissionTint = context.evalReflectance(hair.transmission);
    const float glint = saturate(context.evalMono(hair.glintStrength));
    look.coloredTint = context.evalReflectance(hair.coloredSpecular) *
                       ((1.f - glint) + glint * (glintRandom < GLINT_SHARE ? GLINT_GAIN : 0.f));

    const Dir axis = getFibreAxis(context);
    const Dir normal = context.getShadingNormal();
    const Dir across = normalize(cross(normal, axis));
    const Matrix33 toFibre = Matrix33::fromColumns(axis, across, cross(axis, across)).transposed();
    fromViewer = -context.getRay().direction;

    // Where the viewer sees the fibre across its width: anywhere on a flat strip, and on a round strand the sine of the
    // angle between the normal and the viewer, both seen along the fibre.
    const Dir viewer = toFibre * fromViewer;
    const Dir viewerAcross = normalize(Dir(0.f, viewer.y, viewer.z));
    const float offset = hair.renderAsPlanes      ? 2.f * context.getSample().sampler.next() - 1.f
                         : isFinite(viewerAcross) ? -viewerAcross.y
                                                  : 0.f;

    const Rgb diffuse = context.evalReflectance(hair.diffuse);
    const HairBsdf scattering(look, offset);
    const auto [reflected, passed] = scattering.getAlbedos(viewer);
    const float fibreShare = 1.f - saturate(maxComponent(diffuse));
    albedos.diffuse = diffuse;
    albedos.reflect = (reflected + passed) * fibreShare;
    const float diffuseWeight = average(albedos.diffuse);
    const float fibreWeight = average(albedos.reflect);
    fibre = Fibre{scattering, toFibre, diffuse,
                  diffuseWeight + fibreWeight > 0.f ? diffuseWeight / (diffuseWeight + fibreWeight) : 0.f,
                  &context.getSample().sampler};
    probabilityScale = 1.f;
}

BsdfValue Bsdf::evalFibre(const Dir& toLight) const {
    const Dir light = fibre->toFibre * toLight;
    const Dir viewer = fibre->toFibre * fromViewer;
    const float fibreShare = 1.f - saturate(maxComponent(fibre->diffuse));
    const float sine = std::sqrt(std::max(1.f - sqr(light.x), 0.f));
    return {
        .terms = {fibre->diffuse * (sine / FIBRE_DIFFUSE_NORMALIZATION), Rgb::BLACK,
                  fibre->scattering.eval(viewer, light) * fibreShare, Rgb::BLACK},
        .diffusePdf = fibre->diffuseChance / (4.f * PI),
        .reflectPdf = (1.f - fibre->diffuseChance) * fibre->scattering.getPdf(viewer, light),
    };
}

Optional<BsdfSample> Bsdf::sampleFibre(const float choice, const Vector2 random) const {
    Dir local;
    if (choice < fibre->diffuseChance) {
        const float cosine = 1.f - 2.f * random.x;
        const float sine = std::sqrt(std::max(1.f - sqr(cosine), 0.f));
        local = {cosine, sine * std::cos(2.f * PI * random.y), sine * std::sin(2.f * PI * random.y)};
    } else {
        local = fibre->scattering.sample(fibre->toFibre * fromViewer, random, fibre->sampler->nextPair());
    }
    // As with the other materials, the chosen lobe stands for itself alone.
    const bool diffuse = choice < fibre->diffuseChance;
    const Dir direction = normalize(fibre->toFibre.transposed() * local);
    const BsdfValue value = evalFibre(direction);
    const float pdf = diffuse ? value.diffusePdf : value.reflectPdf;
    if (!(pdf > 0.f)) {
        return {};
    }
    return BsdfSample{diffuse ? DIFFUSE : REFLECT, direction,
                      (diffuse ? value.terms.diffuse : value.terms.reflect) / pdf, pdf};
}

} // namespace Tamrix::Engine
