#pragma once

#include "standins/engine/src/tracing/ggx.h"
#include "standins/engine/src/tracing/hairbsdf.h"
#include "standins/engine/src/tracing/sampler.h"

#include <engine/shadecontext.h>

namespace Tamrix {
struct HairMtlData;
}

namespace Tamrix::Engine {

class SurfaceContext;

/// One of the four layers of a BSDF.
using Lobe = Rgb BsdfComponents::*;

inline constexpr Lobe DIFFUSE = &BsdfComponents::diffuse;
inline constexpr Lobe TRANSLUCENCY = &BsdfComponents::translucency;
inline constexpr Lobe REFLECT = &BsdfComponents::reflect;
inline constexpr Lobe REFRACT = &BsdfComponents::refract;
inline constexpr Lobe LOBES[] = {DIFFUSE, TRANSLUCENCY, REFLECT, REFRACT};

/// Mirrors and refraction are not in it: only sampling finds them.
struct BsdfValue {
    /// The BSDF times the cosine.
    BsdfComponents terms;

    // With which density `Bsdf::sample` gives the direction by each lobe.
    float diffusePdf = 0.f;
    float translucencyPdf = 0.f;
    float reflectPdf = 0.f;
};

struct BsdfSample {
    Lobe lobe = DIFFUSE;
    Dir direction;
    Rgb weight;

    /// Infinite where `Bsdf::eval` does not know the lobe.
    float pdf = INFINITE_FLOAT;
};

/// How a point of a native material scatters light. Each lobe is its albedo times the density that it is sampled with,
/// so that no light is gained or lost however rough it is.
class Bsdf {
public:
    /// Evaluates the maps of the context's layer.
    explicit Bsdf(SurfaceContext& context);

    /// The share of the light that each lobe passes on towards this viewer.
    const BsdfComponents& getAlbedos() const { return albedos; }

    bool canBeLit() const;

    /// Whether its refraction goes straight on, as a shadow ray does.
    bool refractsStraight() const { return thin && refraction.isSmooth(); }

    /// The share of the light that goes beneath the surface, to come out elsewhere; it is not in the lobes.
    float getSubsurfaceShare() const { return subsurfaceShare; }
    /// What the light that goes beneath keeps of itself in all.
    const Rgb& getSubsurfaceAlbedo() const { return subsurfaceAlbedo; }

    BsdfValue eval(const Dir& toLight) const;

    /// Empty when the light is absorbed.
    Optional<BsdfSample> sample(float choice, Vector2 random) const;

private:
    /// A fibre of hair scatters all that it does not absorb into the reflection lobe, and its diffuse part into the
    /// diffuse one.
    struct Fibre {
        HairBsdf scattering;
        /// From the world to the fibre's frame, whose X runs along it.
        Matrix33 toFibre;
        Rgb diffuse;
        /// Of choosing the diffuse part when sampling.
        float diffuseChance = 0.f;
        /// A fibre needs more random numbers than the other lobes.
        Sampler* sampler = nullptr;
    };

    void setUpReflection(SurfaceContext& context);
    void setUpFibre(SurfaceContext& context, const HairMtlData& hair);
    BsdfValue evalFibre(const Dir& toLight) const;
    Optional<BsdfSample> sampleFibre(float choice, Vector2 random) const;
    float getProbability(const Lobe lobe) const { return sum(albedos.*lobe) * probabilityScale; }

    /// Inside a solid, a shadow ray would find ways out that total reflection closes to the path.
    bool hasHighlights() const { return !reflection.isSmooth() && !leaving; }
    float getReflectionPdf(const Dir& toLight) const;
    Dir sampleReflection(Vector2 random) const;
    Dir sampleRefraction(Vector2 random, float ior) const;

    /// What a bump lets through of the light from a direction on the viewer's side.
    float getBumpShadowing(const Dir& local) const;

    /// Mirrors a direction in the true surface unless it is on the side wanted: 1 the viewer's, -1 the other.
    Dir keepOnSide(const Dir& direction, float side) const;

    Matrix33 toWorld;
    Matrix33 toLocal;

    /// In local space.
    Dir toViewer;
    Dir geometryNormal;
    /// The shading normal before the bump.
    Dir smoothNormal;
    float bumpSharpness = 0.f;
    /// Shadow rays may start above the true surface, so that light from below its plane can reach a smooth one.
    bool shiftsShadows = false;

    BsdfComponents albedos;
    float probabilityScale = 0.f;
    Ggx reflection;
    Ggx refraction;

    /// Of the far side over that of the viewer's.
    float relativeIor = 1.f;
    /// Of a dispersive refraction, 0 for none; the index of refraction belongs to the Fraunhofer d line.
    float abbeNumber = 0.f;
    float dLineIor = 1.f;
    bool thin = false;

    /// The viewer is inside a refracting solid.
    bool leaving = false;

    float subsurfaceShare = 0.f;
    Rgb subsurfaceAlbedo;

    Optional<Fibre> fibre;
    Dir fromViewer;
};

} // namespace Tamrix::Engine
