#pragma once

#include "tamrixlib/math/matrix.h"

#include <engine/animated.h>
#include <engine/excludednodes.h>
#include <engine/medium.h>
#include <engine/ray.h>

namespace Tamrix {

class IMaterial;

namespace Abstract {

class DirectionDistribution;

/// The description of a material.
struct TAMRIXCORE_API MtlData : Polymorphic {
    /// The material keeps a copy of the record.
    virtual SharedPtr<IMaterial> createMaterial() const = 0;
};

} // namespace Abstract

/// Only the engine implements it.
class TAMRIXCORE_API IMaterial : public Polymorphic {
public:
    /// The record that it was created from, or null when that was of another type.
    template <typename TData>
    const TData* getData() const {
        return dynamic_cast<const TData*>(&getRecord());
    }

    virtual const Abstract::MtlData& getRecord() const = 0;
};

/// What one material slot of an instance shows to each kind of ray. What GI rays do not see casts no shadow.
struct TAMRIXCORE_API IMaterialSet {
    /// For GI rays, and wherever the other three are empty.
    SharedPtr<IMaterial> material = {};
    SharedPtr<IMaterial> reflectMaterial = {};
    SharedPtr<IMaterial> refractMaterial = {};
    SharedPtr<IMaterial> directMaterial = {};
    bool visibleToGi = true;
    bool visibleInReflections = true;
    bool visibleInRefractions = true;
    bool visibleDirectly = true;

    /// Null when such a ray sees nothing.
    const IMaterial* getMaterial(RayKind kind) const;
};

/// The part that the records of all single materials begin with.
struct TAMRIXCORE_API BaseMtlData : Abstract::MtlData {
    bool visibleInMasks = true;
    ColorOrMap opacity = 1.f;
    String name = u"Material";
    int materialId = 0;
};

enum class RefractionMode : std::uint8_t {
    /// Casts a full shadow; light gets through only by being refracted.
    CAUSTICS = 0,
    /// Does not bend rays.
    THIN = 1,
    /// Bends what is seen through it, and lets the light on other things go straight through.
    NO_CAUSTICS = 2,
};

enum class AlphaMode : std::uint8_t {
    FROM_OPACITY = 0,
    SOLID = 1,
    CLEAR = 2,
    FROM_OPACITY_AND_REFRACTION = 4,
    SOLID_WITH_REFRACTION = 5,
    CLEAR_WITH_REFRACTION = 6,
};

enum class AnisotropyOrientation : std::uint8_t { LOCAL_AXIS = 0, UVW = 1 };

/// The bit of `brdfFlags` that reads glossiness on the old scale of Phong exponents. The other bits are only stored.
inline constexpr std::uint8_t BRDF_LEGACY_GLOSSINESS = 8;

/// The general material. Reflection takes its share of the light first, then refraction, and the diffuse and
/// translucent layers divide the rest.
struct TAMRIXCORE_API NativeMtlData : BaseMtlData {
    ColorOrMap diffuse;
    ColorOrMap translucency;
    ColorOrMap reflection;
    ColorOrMap refraction;
    ColorOrMap translucencyFraction;

    ColorOrMap sssAmount;
    ColorOrMap sssColor = Rgb(0.95f, 0.65f, 0.36f);
    ColorOrMap sssScatterColor = Rgb(1.f, 0.35f, 0.2f);
    ColorOrMap sssRadius = 1.f;

    ColorOrMap refractionGlossiness = 1.f;
    ColorOrMap ior = 1.f;
    Optional<float> dispersion;
    RefractionMode refractionMode = RefractionMode::NO_CAUSTICS;

    ColorOrMap reflectionGlossiness = 1.f;
    /// From 0 to 1; 0.5 is isotropic.
    ColorOrMap anisotropy = 0.5f;
    /// In turns.
    ColorOrMap anisotropyRotation;
    /// 1 reflects nothing, 999 nearly everything.
    ColorOrMap fresnelIor = 1.f;
    std::uint8_t bsdf = 3;
    AnisotropyOrientation anisotropyOrientation = AnisotropyOrientation::LOCAL_AXIS;
    int anisotropyUvwChannel = 0;

    /// Radiance. That of a light source does not fade with the opacity.
    ColorOrMap emission;
    /// From 0 to 1: gathers the same total of light more and more around the normal.
    float emissionDirectionality = 0.f;
    bool twoSidedEmission = false;
    /// Reads the profile as if all light came from `emitterPositions`.
    bool emissionIesSharpness = false;
    AnimatedType<Pos> emitterPositions;
    SharedPtr<Abstract::DirectionDistribution> emissionProfile;
    String emissionProfilePath;
    /// From the frame of the profile to the world.
    AnimatedType<Matrix33> emitterRotations;
    ExcludedNodes emissionExcludeList;
    /// The emission is not sampled as a light source.
    bool selfIlluminationOnly = false;
    bool shadowcatcherIlluminator = false;

    SharedPtr<Abstract::Map> bump;
    AlphaMode alphaMode = AlphaMode::FROM_OPACITY;

    /// Replaces the environment for the rays that this material reflects or refracts, as the two switches say.
    SharedPtr<Abstract::Map> environmentOverride;
    bool reflectOverride = false;
    bool refractOverride = false;

    std::uint8_t brdfFlags = 16;
    SharedPtr<Abstract::Medium> medium;

    SharedPtr<IMaterial> createMaterial() const override;
};

/// Each layer covers what lies below it by its weight.
struct TAMRIXCORE_API LayeredMtlData : Abstract::MtlData {
    struct Layer {
        SharedPtr<IMaterial> layerMaterial;
        ColorOrMap weight;
    };

    SharedPtr<IMaterial> baseMaterial;
    Stack<Layer> layerStack;

    /// Throws an Exception when one of the materials is missing.
    SharedPtr<IMaterial> createMaterial() const override;
};

/// An opening through which the environment shines. It lets every ray pass.
struct TAMRIXCORE_API EnviroPortalMtlData : BaseMtlData {
    SharedPtr<IMaterial> createMaterial() const override;
};

enum class CatcherAlpha : std::uint8_t {
    SOLID = 1,
    /// Black to the camera, with the shadow in the alpha, to be laid over the back plate.
    COMPOSITING = 2,
    TRANSPARENT = 3,
};

/// Where a reflected or refracted ray that meets the catcher looks the back plate up.
enum class CatcherProjection : std::uint8_t {
    /// Where the point lies in the picture; the off-screen value beyond its edges.
    SCREEN = 0,
    /// In the direction in which the camera sees the point.
    ENVIRONMENT = 1,
    /// At the point, as for any other map.
    UNCHANGED = 2,
};

/// Stands in for the ground of a photograph: it shows the back plate, darkened where the scene casts shadows on it.
struct TAMRIXCORE_API ShadowCatcherMtlData : BaseMtlData {
    CatcherAlpha alphaMode = CatcherAlpha::SOLID;
    CatcherProjection projectionMode = CatcherProjection::SCREEN;
    /// Stored only: the reflection maps are always looked up at the point.
    bool projectReflectionMaps = true;
    /// Radiance, as the photograph shows it.
    ColorOrMap backplate;
    /// How much of the light that a shadow takes away it takes from the back plate; the shadow is black from 1 / this.
    float shadowAmount = 1.f;
    ColorOrMap reflection;
    ColorOrMap reflectionIor = 1.f;
    ColorOrMap reflectionGlossiness = 1.f;
    std::uint8_t brdfFlags = 16;
    SharedPtr<Abstract::Map> bump;
    /// What the screen projection shows beyond the picture's edges; otherwise the environment is.
    ColorOrMap offscreen;
    bool useOffscreenColor = false;

    SharedPtr<IMaterial> createMaterial() const override;
};

/// Stands for a material that could not be converted, in a red that glows so that it shows under any light.
struct TAMRIXCORE_API UnsupportedMtlData : BaseMtlData {
    String message = u"Unsupported material";

    SharedPtr<IMaterial> createMaterial() const override;
};

} // namespace Tamrix
