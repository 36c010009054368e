#pragma once

// Turns the host's materials into the engine's. It calls into the host, so the scene parser's lock must be held.

#include "tamrixmax/parsers/materialfactory/displacement.h"

#include <engine/material.h>

class INode;
class Object;

namespace Tamrix {

struct RenderParams;

/// What a node contributes to the look of its material.
struct ObjState {
    bool visibleDirectly = true;
    bool visibleInReflections = true;
    bool visibleInRefractions = true;
    bool visibleToGi = true;
    /// Multiplies the opacity.
    float visibility = 1.f;
    /// Whether a hair modifier of ours says how the node's hair is drawn, and if so whether as flat strips.
    bool hasHairModifier = false;
    bool hairAsPlanes = false;

    static ObjState ofNode(INode& node, TimeValue t);
    /// What the node itself says of its visibility; the rest of its state comes from its modifiers.
    static ObjState ofNodeFlags(INode& node, TimeValue t);

    auto operator<=>(const ObjState&) const = default;
};

/// One material slot of one node. Slots with equal requests can share one converted material.
struct MaterialRequest {
    static constexpr Rgb NO_OVERRIDE_COLOR{-1000.f, -1000.f, -1000.f, -1000.f};

    /// The material, or the node when the slot has none.
    const void* keyObject = nullptr;
    Rgb overrideColor = NO_OVERRIDE_COLOR;
    DisplacementSettings displacement;
    ObjState objState;
};

/// What the modifiers above one object make of one displacement material, remembered for the nodes that follow: the
/// nodes that instance an object share its modifiers, and mostly come one after another. Valid while the modifiers and
/// the materials stay as they are.
class ModifierMemo {
public:
    /// Whether the latest entry is that of the object, with its modifiers, and the material.
    bool holds(const ::Object* stack, const ::Mtl* displacementMaterial) const {
        return isSet && stack == heldStack && displacementMaterial == heldMaterial;
    }
    void hold(const ::Object* stack, const ::Mtl* displacementMaterial) {
        isSet = true;
        heldStack = stack;
        heldMaterial = displacementMaterial;
    }
    void clear() { isSet = false; }

    DisplacementSettings displacement;
    bool hasHairModifier = false;
    bool hairAsPlanes = false;

private:
    bool isSet = false;
    const ::Object* heldStack = nullptr;
    const ::Mtl* heldMaterial = nullptr;
};

/// The displacement is that of `displacementMaterial`, unless a modifier of the node overrides it.
MaterialRequest makeMaterialRequest(INode* node, ::Mtl* material, ::Mtl* displacementMaterial,
                                    const Optional<Rgb>& overrideColor, TimeValue t, DisplacementCache& cache);
/// The same, with what the node's modifiers give taken from `memo` when it holds them, and kept there otherwise.
MaterialRequest makeMaterialRequest(INode* node, ::Mtl* material, ::Mtl* displacementMaterial,
                                    const Optional<Rgb>& overrideColor, TimeValue t, DisplacementCache& cache,
                                    ModifierMemo& memo);

/// Takes a material of any class. Without one, the node shows in `overrideColor`, or else in its wire colour. The node
/// may be null too.
IMaterialSet convertMaterial(::Mtl* material, ObjState state, const RenderParams& params, INode* node,
                             const Optional<Rgb>& overrideColor = {});

} // namespace Tamrix
