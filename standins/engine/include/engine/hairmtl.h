#pragma once

#include <engine/material.h>

namespace Tamrix {

/// Fibres of hair: pigments that absorb the light inside them, a colourless reflection off their surface, a coloured
/// one from within and the light that passes through, each lobe tilted by the scales of the fibre.
struct TAMRIXCORE_API HairMtlData : BaseMtlData {
    /// Multiplies the colour of the pigments.
    ColorOrMap tint = 1.f;
    ColorOrMap diffuse = 0.f;
    ColorOrMap ior = 1.55f;
    /// Along the fibre, of the coloured lobes.
    ColorOrMap glossiness = 0.5f;
    /// 0 is rough around the fibre, 1 soft.
    ColorOrMap softness = 1.f;
    /// Sharpens the colourless lobe beyond the others.
    ColorOrMap colorlessGlossiness = 0.f;
    /// The tilt of the scales, in units of 5 degrees.
    ColorOrMap highlightShift = 0.4f;
    /// 0 is white hair, 1 black.
    ColorOrMap melanin = 0.5f;
    /// The reddish share of the pigment.
    ColorOrMap pheomelanin = 0.f;
    /// How much the pigment varies from strand to strand.
    float randomizeMelanin = 0.f;
    ColorOrMap colorlessSpecular = 1.f;
    ColorOrMap coloredSpecular = 1.f;
    ColorOrMap transmission = 1.f;
    ColorOrMap glintStrength = 0.2f;
    SharedPtr<Abstract::Map> bump;
    /// Makes the fibres rougher to the rays of indirect light.
    float giSimplification = 0.5f;
    /// Stored only: 1 for a material of the user's, 0 for one made for hair of another kind.
    std::int32_t hairMtlFlag = 0;
    /// On a surface: the fibre is seen across all of its width at every point, as a strip that faces the camera
    /// stands for it. Otherwise it is seen where the surface's normal says, as on a round strand.
    bool renderAsPlanes = true;

    SharedPtr<IMaterial> createMaterial() const override;
};

} // namespace Tamrix
