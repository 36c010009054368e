// Our hair and skin materials. The skin's displacement is read in displacement.cpp.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/contract/hairmtl.h"
#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxshared/contract/skinmtl.h"

#include <engine/hairmtl.h>
#include <engine/skinmtl.h>

namespace Tamrix {

namespace {

/// The block stores the tilt in radians, and the engine takes it in units of 5 degrees.
constexpr float RADIANS_TO_SHIFT_UNITS = 180.f / 3.14159265f / 5.f;

void copyIdentity(const ::Mtl& material, const SlotReader& reader, const ParamID overrideId, BaseMtlData& data) {
    copyIdentity(material, data);
    if (const int id = reader.getInt(overrideId); id != NO_G_BUFFER_OVERRIDE) {
        data.materialId = id;
    }
}

ColorOrMap readOpacity(const SlotReader& reader, const MaterialContext& context, const ParamID colorId,
                       const MapSlot& slot, const ParamID levelId) {
    return reader.readColorSlot(colorId, slot, reader.getFloat(levelId) * context.state.visibility,
                                context.getOpacityFlags());
}

} // namespace

IMaterialSet createFromHairMtl(::Mtl& material, const MaterialContext& context) {
    using Param = HairMtlParam;
    using Slot = HairMtlSlot;
    const SlotReader reader(context.params, context.node, material);

    HairMtlData data;
    copyIdentity(material, reader, Param::G_BUFFER_OVERRIDE, data);
    data.opacity = readOpacity(reader, context, Param::COLOR_OPACITY, Slot::OPACITY, Param::LEVEL_OPACITY);
    data.tint = reader.readLeveledColorSlot(Param::COLOR_TINT, Slot::TINT, Param::LEVEL_TINT);
    data.diffuse = reader.readLeveledColorSlot(Param::COLOR_DIFFUSE, Slot::DIFFUSE, Param::LEVEL_DIFFUSE);
    data.ior = reader.readMonoSlot(Param::IOR, Slot::IOR);
    if (checkFresnelFalloff(reader.getMap(Slot::IOR), u"IOR", data.name, context)) {
        data.ior = ColorOrMap(data.ior.constant);
    }
    data.glossiness = reader.readMonoSlot(Param::GLOSSINESS, Slot::GLOSSINESS);
    data.softness = reader.readMonoSlot(Param::SOFTNESS, Slot::SOFTNESS);
    data.colorlessGlossiness = reader.readMonoSlot(Param::COLORLESS_GLOSSINESS, Slot::COLORLESS_GLOSSINESS);

    // A solid map is in the engine's units already.
    const MaterialInput shift = reader.readMonoSlot(Param::HIGHLIGHT_SHIFT, Slot::HIGHLIGHT_SHIFT);
    data.highlightShift =
        shift.folded ? ColorOrMap(shift) : ColorOrMap(shift.average * RADIANS_TO_SHIFT_UNITS, shift.map);

    data.bump = reader.readBumpSlot(Slot::BUMP);
    data.melanin = reader.readMonoSlot(Param::MELANIN, Slot::MELANIN);
    data.pheomelanin = reader.readMonoSlot(Param::PHEOMELANIN, Slot::PHEOMELANIN);
    data.randomizeMelanin = reader.getFloat(Param::RANDOMIZE_MELANIN);
    data.colorlessSpecular = reader.readColorSlot(Param::COLORLESS_SPECULAR, Slot::COLORLESS_SPECULAR);
    data.coloredSpecular = reader.readColorSlot(Param::COLORED_SPECULAR, Slot::COLORED_SPECULAR);
    data.transmission = reader.readColorSlot(Param::TRANSMISSION, Slot::TRANSMISSION);
    data.glintStrength = reader.readMonoSlot(Param::GLINT_STRENGTH, Slot::GLINT_STRENGTH);
    data.giSimplification = reader.getFloat(Param::GI_SIMPLIFICATION);
    data.hairMtlFlag = 1;
    data.renderAsPlanes = context.state.hasHairModifier ? context.state.hairAsPlanes
                                                        : context.params.settings->getBool(Prop::HAIR_PLANES);
    return context.makeSet(data);
}

IMaterialSet createFromSkinMtl(::Mtl& material, const MaterialContext& context) {
    using Param = SkinMtlParam;
    using Slot = SkinMtlSlot;
    const SlotReader reader(context.params, context.node, material);

    SkinMtlData data;
    copyIdentity(material, reader, Param::G_BUFFER_OVERRIDE, data);
    data.opacity = readOpacity(reader, context, Param::OPACITY_COLOR, Slot::OPACITY_COLOR, Param::OPACITY_LEVEL);
    data.skinColor = reader.readLeveledColorSlot(Param::SKIN_COLOR, Slot::SKIN_COLOR, Param::SKIN_LEVEL);
    data.sssMode = static_cast<std::uint8_t>(reader.getInt(Param::SSS_MODE));
    data.sssRadiusScale = reader.getFloat(Param::SSS_RADIUS_SCALE);
    data.sssAmount = reader.readMonoSlot(Param::SSS_AMOUNT, Slot::SSS_AMOUNT);

    struct LayerIds {
        ParamID color, radius, weight;
        MapSlot colorSlot, radiusSlot, weightSlot;
    };
    const LayerIds layers[] = {
        {Param::SSS1_COLOR, Param::SSS1_RADIUS, Param::SSS1_WEIGHT, Slot::SSS1_COLOR, Slot::SSS1_RADIUS,
         Slot::SSS1_WEIGHT},
        {Param::SSS2_COLOR, Param::SSS2_RADIUS, Param::SSS2_WEIGHT, Slot::SSS2_COLOR, Slot::SSS2_RADIUS,
         Slot::SSS2_WEIGHT},
        {Param::SSS3_COLOR, Param::SSS3_RADIUS, Param::SSS3_WEIGHT, Slot::SSS3_COLOR, Slot::SSS3_RADIUS,
         Slot::SSS3_WEIGHT},
    };
    for (int i = 0; i < 3; ++i) {
        data.scatterLayers[i].color = reader.readColorSlot(layers[i].color, layers[i].colorSlot);
    }
    for (int i = 0; i < 3; ++i) {
        // The radius also scales its map, so a radius of 0 leaves the map out.
        const float radius = reader.getFloat(layers[i].radius);
        data.scatterLayers[i].radius = reader.readSlot(monoConstant(radius), layers[i].radiusSlot, radius);
    }
    for (int i = 0; i < 3; ++i) {
        data.scatterLayers[i].weight = reader.readMonoSlot(layers[i].weight, layers[i].weightSlot);
    }

    data.reflectionLayers[0].color =
        reader.readLeveledColorSlot(Param::REFLECTION1_COLOR, Slot::REFLECTION1_COLOR, Param::REFLECTION1_LEVEL);
    data.reflectionLayers[1].color =
        reader.readLeveledColorSlot(Param::REFLECTION2_COLOR, Slot::REFLECTION2_COLOR, Param::REFLECTION2_LEVEL);
    data.reflectionLayers[0].glossiness =
        reader.readMonoSlot(Param::REFLECTION1_GLOSSINESS, Slot::REFLECTION1_GLOSSINESS);
    data.reflectionLayers[1].glossiness =
        reader.readMonoSlot(Param::REFLECTION2_GLOSSINESS, Slot::REFLECTION2_GLOSSINESS);
    data.reflectionLayers[0].ior = reader.readMonoSlot(Param::REFLECTION1_IOR, Slot::REFLECTION1_IOR);
    data.reflectionLayers[1].ior = reader.readMonoSlot(Param::REFLECTION2_IOR, Slot::REFLECTION2_IOR);
    data.bump = reader.readBumpSlot(Slot::BUMP);
    return context.makeSet(data);
}

} // namespace Tamrix
