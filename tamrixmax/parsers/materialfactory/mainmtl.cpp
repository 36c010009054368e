// Our main material. Its displacement is read in displacement.cpp.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/helpermaps.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/mtl.h"

#include <engine/rayswitchermap.h>

namespace Tamrix {

namespace {

using Param = MtlParam;
using Slot = MtlSlot;

/// The bits of `brdfFlags` that choose how the layers share the light, newest first.
constexpr std::uint8_t BRDF_PBR_NORMALIZATION = 16;
constexpr std::uint8_t BRDF_PRE_PBR_NORMALIZATION = 2;
constexpr std::uint8_t BRDF_LEGACY_NORMALIZATION = 1;

bool isLegacy(const SlotReader& reader, const ParamID feature) {
    return reader.getBool(Param::LEGACY_MODE) && reader.getBool(feature);
}

std::uint8_t readBrdfFlags(const SlotReader& reader) {
    const bool isPbr = reader.getBool(Param::PBR_MODE);
    const std::uint8_t glossiness = isPbr ? 0 : BRDF_LEGACY_GLOSSINESS;
    if (isLegacy(reader, Param::LEGACY_BRDF_NORMALIZATION)) {
        return glossiness | BRDF_LEGACY_NORMALIZATION;
    }
    return glossiness | (isPbr ? BRDF_PBR_NORMALIZATION : BRDF_PRE_PBR_NORMALIZATION);
}

AlphaMode readAlphaMode(const SlotReader& reader, const RenderParams& params) {
    switch (params.alphaAlwaysSolid ? MtlAlphaMode::ALWAYS_WHITE : reader.getInt(Param::ALPHA_MODE)) {
    case MtlAlphaMode::ALWAYS_WHITE:
        return AlphaMode::SOLID_WITH_REFRACTION;
    case MtlAlphaMode::ALWAYS_BLACK:
        return AlphaMode::CLEAR_WITH_REFRACTION;
    default:
        return AlphaMode::FROM_OPACITY_AND_REFRACTION;
    }
}

ColorOrMap readOpacity(const SlotReader& reader, const MaterialContext& context) {
    Flags<MapFlag> flags = context.getOpacityFlags();
    if (isLegacy(reader, Param::LEGACY_COLORED_OPACITY)) {
        flags.unset(MapFlag::MONO);
    }
    const float level = reader.getFloat(Param::LEVEL_OPACITY) * context.state.visibility;
    ColorOrMap opacity = reader.readColorSlot(Param::COLOR_OPACITY, Slot::OPACITY, level, flags);
    if (opacity.map && reader.getBool(Param::OPACITY_CUTOUT)) {
        opacity.map = makeShared<CutoutMap>(opacity.map);
    }
    return opacity;
}

/// Takes the constant from the user's units to the engine's. Maps are in the engine's already, solid ones included.
ColorOrMap rescaled(const MaterialInput& input, const float scale, const float offset = 0.f) {
    return input.folded ? ColorOrMap(input) : ColorOrMap(input.average * scale + offset, input.map);
}

void readReflection(const SlotReader& reader, NativeMtlData& data) {
    data.reflection = reader.readLeveledColorSlot(Param::COLOR_REFLECT, Slot::REFLECT, Param::LEVEL_REFLECT);
    data.reflectionGlossiness = reader.readMonoSlot(Param::REFLECT_GLOSSINESS, Slot::REFLECT_GLOSSINESS);
    data.anisotropy = rescaled(reader.readMonoSlot(Param::ANISOTROPY, Slot::ANISOTROPY), 0.5f, 0.5f);
    data.anisotropyRotation =
        rescaled(reader.readMonoSlot(Param::ANISOTROPY_ROTATION, Slot::ANISOTROPY_ROTATION), 1.f / 360.f);
    data.fresnelIor = reader.readMonoSlot(Param::FRESNEL_IOR, Slot::FRESNEL_IOR);

    data.bsdf = static_cast<std::uint8_t>(reader.getInt(Param::BSDF));
    data.brdfFlags = readBrdfFlags(reader);
    data.anisotropyOrientation = static_cast<AnisotropyOrientation>(reader.getInt(Param::ANISOTROPY_ORIENTATION_MODE));
    data.anisotropyUvwChannel = reader.getInt(Param::ANISOTROPY_ORIENTATION_UVW_CHANNEL);
}

void readTranslucency(const SlotReader& reader, NativeMtlData& data) {
    data.translucencyFraction = reader.readMonoSlot(Param::LEVEL_TRANSLUCENCY, Slot::TRANSLUCENCY_FRACTION);
    data.translucency = reader.readColorSlot(Param::COLOR_TRANSLUCENCY, Slot::TRANSLUCENCY);
}

void readRefraction(const SlotReader& reader, const MaterialContext& context, NativeMtlData& data) {
    data.refraction = reader.readLeveledColorSlot(Param::COLOR_REFRACT, Slot::REFRACT, Param::LEVEL_REFRACT);
    data.refractionMode = reader.getBool(Param::THIN)       ? RefractionMode::THIN
                          : reader.getBool(Param::CAUSTICS) ? RefractionMode::CAUSTICS
                                                            : RefractionMode::NO_CAUSTICS;
    data.refractionGlossiness = reader.readMonoSlot(Param::REFRACT_GLOSSINESS, Slot::REFRACT_GLOSSINESS);
    data.ior = reader.readMonoSlot(Param::IOR, Slot::IOR);
    if (checkFresnelFalloff(reader.getMap(Slot::IOR), u"Refract IOR", data.name, context)) {
        data.ior.map = {};
    }
    if (reader.getBool(Param::REFRACT_DISPERSION_ENABLE)) {
        data.dispersion = reader.getFloat(Param::REFRACT_DISPERSION);
    }
}

SharedPtr<Abstract::Medium> readMedium(const SlotReader& reader) {
    MediumData medium;
    const float distance = reader.getFloat(Param::ABSORPTION_DISTANCE);
    if (distance != 0.f && !reader.getBool(Param::THIN)) {
        medium.absorption = reader.readColorSlot(Param::ABSORPTION_COLOR, Slot::ABSORPTION);
        medium.absorptionDistance = distance;
    }
    medium.scattering = reader.readColorSlot(Param::SCATTER_COLOR, Slot::SCATTER_COLOR);
    medium.directionality = reader.getFloat(Param::SCATTER_DIRECTIONALITY);
    medium.singleBounce = reader.getBool(Param::SINGLE_BOUNCE_ONLY);
    return medium.createMedium();
}

void readSubsurface(const SlotReader& reader, NativeMtlData& data) {
    data.sssColor = data.diffuse;
    data.sssAmount = reader.readMonoSlot(Param::LEVEL_SSS, Slot::SSS_AMOUNT);
    data.sssScatterColor = reader.readColorSlot(Param::SSS_SCATTER_COLOR, Slot::SSS_SCATTER_COLOR);
    const float radius = reader.getFloat(Param::SSS_RADIUS);
    data.sssRadius = reader.readSlot(monoConstant(radius), Slot::SSS_RADIUS, radius);
}

void readEnvironmentOverrides(const SlotReader& reader, NativeMtlData& data) {
    data.reflectOverride = reader.getEnabledMap(Slot::REFLECT_BG_OVERRIDE) != nullptr;
    data.refractOverride = reader.getEnabledMap(Slot::REFRACT_BG_OVERRIDE) != nullptr;
    if (!data.reflectOverride && !data.refractOverride) {
        return;
    }
    // The maps cover it fully, so the red shows only when something is amiss.
    constexpr Rgb FALLBACK(1.f, 0.f, 0.f);
    const auto switcher = makeShared<RaySwitcherMap>(FALLBACK);
    const auto addOverride = [&](const MapSlot& slot, const RayKind kind) {
        switcher->addOverride(reader.readSlot(FALLBACK, slot, 1.f, MapFlag::OPAQUE), kind);
    };
    if (data.reflectOverride) {
        addOverride(Slot::REFLECT_BG_OVERRIDE, RayKind::REFLECTED);
    }
    if (data.refractOverride) {
        addOverride(Slot::REFRACT_BG_OVERRIDE, RayKind::REFRACTED);
    }
    data.environmentOverride = switcher;
}

} // namespace

IMaterialSet createFromMtl(::Mtl& material, const MaterialContext& context) {
    const SlotReader reader(context.params, context.node, material);

    NativeMtlData data;
    copyIdentity(material, data);
    if (const int id = reader.getInt(Param::G_BUFFER_OVERRIDE); id != NO_G_BUFFER_OVERRIDE) {
        data.materialId = id;
    }
    data.visibleInMasks = reader.getBool(Param::VISIBLE_IN_MASKS);
    data.alphaMode = readAlphaMode(reader, context.params);

    data.diffuse = reader.readLeveledColorSlot(Param::COLOR_DIFFUSE, Slot::DIFFUSE, Param::LEVEL_DIFFUSE);
    data.opacity = readOpacity(reader, context);
    setSelfIllumination(
        data, reader.readLeveledColorSlot(Param::COLOR_SELF_ILLUM, Slot::SELF_ILLUM, Param::LEVEL_SELF_ILLUM));
    readReflection(reader, data);
    if (reader.getInt(Param::MEDIA_MODE) == MtlMediaMode::SUBSURFACE) {
        readSubsurface(reader, data);
    } else {
        readTranslucency(reader, data);
        readRefraction(reader, context, data);
        data.medium = readMedium(reader);
    }
    data.bump = reader.readBumpSlot(Slot::BUMP);
    readEnvironmentOverrides(reader, data);
    return context.makeSet(data);
}

} // namespace Tamrix
