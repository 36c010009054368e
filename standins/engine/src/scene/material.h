#pragma once

#include <engine/material.h>

namespace Tamrix {
struct HairMtlData;
}

namespace Tamrix::Engine {

class Material;
class SurfaceContext;
struct Subsurface;

/// What a shadow catcher is shaded with besides its own look: a white matte that tells how much light reaches it.
struct ShadowCatcher {
    const ShadowCatcherMtlData& record;
    const Material& matte;
};

/// Every material comes down to native ones. A point of a layered material is shaded as one of its layers, chosen at
/// random by their weights.
class Material : public IMaterial {
public:
    static const Material* of(const IMaterial* material) { return static_cast<const Material*>(material); }

    virtual const NativeMtlData& pickLayer(IShadeContext& context, MapEvalCache* cache) const = 0;

    /// A guess at the radiance that is to be sampled as a light; 0 when there is none.
    float getLightStrength() const { return lightStrength; }

    /// Null for all but a shadow catcher, whose layer is then only its reflection.
    virtual const ShadowCatcher* getCatcher() const { return nullptr; }

    /// Known without shading to let no light through to a shadow ray.
    bool blocksLight() const { return blocking; }

    /// Whether it lets the environment in, so that what it covers is looked at as a portal.
    bool isPortal() const { return portal; }

    /// Null for all but hair, whose layer then gives only what is not the fibre's own scattering.
    virtual const HairMtlData* getHair() const { return nullptr; }

    /// How the light travels beneath the surface at a point of the layer that `pickLayer` chose, for the share of it
    /// that the layer scatters there (subsurface.cpp).
    virtual Subsurface evalSubsurface(SurfaceContext& context) const;

protected:
    /// For the constructor of each kind, once its record is there: instances ask every material that they are given.
    void notePortal() { portal = getData<EnviroPortalMtlData>() != nullptr; }

    float lightStrength = 0.f;
    bool blocking = true;
    bool portal = false;
};

/// Whether the slot is sampled as a light.
inline float getLightStrength(const IMaterialSet& set) {
    return set.material ? Material::of(set.material.get())->getLightStrength() : 0.f;
}

/// Whether the slot lets the environment in.
inline bool isPortal(const IMaterialSet& set) {
    return set.material && Material::of(set.material.get())->isPortal();
}

} // namespace Tamrix::Engine
