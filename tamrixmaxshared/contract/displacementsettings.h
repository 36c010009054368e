#pragma once

#include <engine/primitives.h>

class Texmap;

namespace Tamrix {

/// How a material, or a modifier in its place, displaces a surface.
struct DisplacementSettings {
    static constexpr float NO_WATER_LEVEL = -INFINITE_FLOAT;

    /// Null for no displacement.
    Texmap* map = nullptr;
    /// How far the map values 0 and 1 move the surface.
    float minimum = 0.f;
    float maximum = 0.f;
    /// The surface is cut away where the map lies below it.
    float waterLevel = 0.f;
    bool flagA = true;
    bool flagB = true;

    // These come from a vector displacement map.
    VectorDisplacement vectorMode = VectorDisplacement::NONE;
    int uvwChannel = -1;
    bool vectorFlag = true;
    /// Multiplies `maximum`.
    float amountScale = 1.f;

    Optional<DisplacementSize> sizeOverride;
};

} // namespace Tamrix
