#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/utility/optional.h"

#include <engine/excludednodes.h>
#include <engine/shadecontext.h>

namespace Tamrix {

namespace Abstract {
class Map;
}

/// A light that shines from one point, as a scene file holds the lights that the application computes, and as the
/// standalone renderer lights with it: a white surface that faces it looks `radiance`, less with the decay beyond its
/// radius, and what lies between casts shadows, soft ones aimed at a disk about the point.
struct TAMRIXCORE_API PointLightDescription {
    enum class Decay { NONE, INVERSE, INVERSE_SQUARE };

    Pos position;
    /// In wide-gamut RGB; with a projector in linear sRGB, for the light takes its product with the projector's colour
    /// to wide gamut, as the application's lights do.
    Rgb radiance;
    /// Multiplies the light by its colour at the lit point. Null for none; a file holds it apart from `toXml`.
    SharedPtr<Abstract::Map> projector;
    Decay decay = Decay::NONE;
    /// Within it the light has its full strength.
    float decayRadius = 0.f;
    bool affectDiffuse = true;
    bool affectSpecular = true;
    bool shadows = false;
    /// Both 0 for hard shadows; the rays are per point at the full weight of a pixel.
    float shadowRadius = 0.f;
    int shadowSamples = 0;

    /// The element "light" of class "point".
    XmlWriterNode toXml() const;
};

} // namespace Tamrix

namespace Tamrix::Abstract {

/// A light that has no surface: the application computes what it does to each point. Called on all render threads.
class TAMRIXCORE_API LightShader : public Polymorphic {
public:
    /// `light` receives the radiance that the point sends along the ray, as if nothing cast a shadow: for a light of
    /// irradiance E, `context.evalBsdf(direction).terms * E`. `transmission` receives the share that the shadow leaves.
    /// They come in black and white.
    virtual void illuminate(IShadeContext& context, BsdfComponents& light, Rgb& transmission) const = 0;

    /// The light as a scene file holds it; nothing for a light that a file cannot hold.
    virtual Optional<XmlWriterNode> exportXml() const { return {}; }
    /// The map that a light so described projects, which the file holds by its own description. Null for none.
    virtual const Abstract::Map* getProjector() const { return nullptr; }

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
