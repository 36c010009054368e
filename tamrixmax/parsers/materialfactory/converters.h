#pragma once

// The converters of the material classes. Each has a file of its own, and a row in the table of materialfactory.cpp.

#include "tamrixmax/parsers/materialfactory/materialfactory.h"
#include "tamrixmax/parsers/materialfactory/slotreader.h"

namespace Tamrix {

/// What a material is converted for.
struct MaterialContext {
    const RenderParams& params;
    /// May be null.
    INode* node = nullptr;
    ObjState state;
    /// For slots without a material, also those inside a container.
    Optional<Rgb> overrideColor;

    /// The set that shows the material to the rays which may see the node.
    IMaterialSet makeSet(const Abstract::MtlData& data) const;

    /// Those of an opacity map: mono, and unfiltered when the settings say so.
    Flags<MapFlag> getOpacityFlags() const;

    // These select the node, and are silent in material previews.
    void reportWarning(int code, const String& text) const;
    void reportError(int code, const String& text) const;
};

IMaterialSet createFromMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromStdMat(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromLightMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromVolumeMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromShadowCatcherMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromLayeredMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromRaySwitchMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromBlend(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromDoublesided(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromTopBottom(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromHairMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromSkinMtl(::Mtl& material, const MaterialContext& context);
IMaterialSet createFromPhysical(::Mtl& material, const MaterialContext& context);
/// Throws Utils::InvalidParam when the material's blocks are not those that it knows.
IMaterialSet createFromVRayMtl(::Mtl& material, const MaterialContext& context);

/// Grey to the light around it and conspicuous to the eye, with a warning.
IMaterialSet createUnsupported(::Mtl& material, const MaterialContext& context);

// For the converters.

/// Gives the record the material's name and G-buffer id.
void copyIdentity(const ::Mtl& material, BaseMtlData& data);

/// An emission that lights the scene only where rays happen to hit it.
void setSelfIllumination(NativeMtlData& data, const ColorOrMap& emission);

/// For containers, before they convert a sub-material. It may be null.
void warnNestedMultiMtl(::Mtl* subMaterial, const String& containerName, const MaterialContext& context);

/// Whether the map, which may be null, is a Falloff map in Fresnel mode. Such a map makes no sense as an index of
/// refraction: it is reported, and the caller leaves it out.
bool checkFresnelFalloff(Texmap* map, const String& slotName, const String& materialName,
                         const MaterialContext& context);

} // namespace Tamrix
