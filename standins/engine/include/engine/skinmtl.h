#pragma once

#include <engine/material.h>

namespace Tamrix {

/// Skin: light that scatters beneath the surface in up to three layers, under two layers of reflection.
struct TAMRIXCORE_API SkinMtlData : BaseMtlData {
    struct ScatterLayer {
        /// Tints how far each channel travels.
        ColorOrMap color;
        /// In world units, before `sssRadiusScale`.
        ColorOrMap radius;
        /// The share of the scattered light that this layer carries.
        ColorOrMap weight;
    };

    struct ReflectionLayer {
        ColorOrMap color;
        ColorOrMap ior;
        ColorOrMap glossiness;
    };

    /// What the skin reflects in all, diffusely and from beneath its surface.
    ColorOrMap skinColor;
    float sssRadiusScale = 1.f;
    /// 0 is a diffuse surface, 1 scatters all of its colour beneath it.
    ColorOrMap sssAmount;
    /// 0 scatters the light mostly forwards beneath the surface, 1 alike in all directions.
    std::uint8_t sssMode = 0;
    ScatterLayer scatterLayers[3];
    ReflectionLayer reflectionLayers[2];
    SharedPtr<Abstract::Map> bump;

    SharedPtr<IMaterial> createMaterial() const override;
};

} // namespace Tamrix
