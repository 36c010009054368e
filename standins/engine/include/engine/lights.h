#pragma once

#include <engine/excludednodes.h>
#include <engine/shadecontext.h>

namespace Tamrix::Abstract {

/// A light that has no surface: the application computes what it does to each point. Called on all render threads.
class TAMRIXCORE_API LightShader : public Polymorphic {
public:
    /// `light` receives the radiance that the point sends along the ray, as if nothing cast a shadow: for a light of
    /// irradiance E, `context.evalBsdf(direction).terms * E`. `transmission` receives the share that the shadow leaves.
    /// They come in black and white.
    virtual void illuminate(IShadeContext& context, BsdfComponents& light, Rgb& transmission) const = 0;

    /// Nodes that do not pass are not lit.
    ExcludedNodes excludedNodes;

    INode* node = nullptr;
};

/// An atmospheric effect. Called on all render threads.
class TAMRIXCORE_API VolumeShader : public Polymorphic {
public:
    /// What the stretch adds to the light that passes along it and what it leaves of it, in wide-gamut RGB. The context
    /// is that of the ray's end. For a ray that left the scene, `end` only gives the direction.
    virtual void shade(IShadeContext& context, const Pos& start, const Pos& end, Rgb& color,
                       Rgb& transparency) const = 0;
};

} // namespace Tamrix::Abstract
