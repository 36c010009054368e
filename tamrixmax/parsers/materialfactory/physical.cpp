// The host's physically based material. Its displacement is read in displacement.cpp.

#include "tamrixlib/color/colorscience.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/helpermaps.h"
#include "tamrixmax/tamrixapi/maxmap.h"

namespace Tamrix {

namespace {

/// The ids of the material's first block. The map of mapped input k has the id `MAP` + k, its switch `MAP_ON` + k.
struct Param {
    enum : ParamID {
        BASE_WEIGHT = 1,
        BASE_COLOR = 2,
        REFLECTIVITY = 3,
        ROUGHNESS = 4,
        ROUGHNESS_INVERTED = 5,
        REFLECTION_COLOR = 10,
        ANISOTROPY = 20,
        ANISOTROPY_ANGLE = 21,
        ANISOTROPY_MODE = 22,
        ANISOTROPY_CHANNEL = 23,
        TRANSPARENCY = 30,
        TRANSPARENCY_COLOR = 31,
        TRANSPARENCY_IOR = 33,
        TRANSPARENCY_ROUGHNESS_LOCKED = 34,
        TRANSPARENCY_ROUGHNESS = 35,
        TRANSPARENCY_ROUGHNESS_INVERTED = 36,
        THIN_WALLED = 37,
        SCATTERING = 40,
        SCATTERING_COLOR = 41,
        SCATTERING_DEPTH = 42,
        SCATTERING_SCALE = 43,
        SCATTERING_MEDIUM_COLOR = 44,
        EMISSION = 50,
        EMISSION_COLOR = 51,
        EMISSION_LUMINANCE = 52,
        EMISSION_KELVIN = 54,
        COATING = 60,
        COATING_COLOR = 61,
        COATING_ROUGHNESS = 62,
        COATING_ROUGHNESS_INVERTED = 63,
        COATING_IOR = 66,
        BUMP_MAP = 130,
        COAT_BUMP_MAP = 131,
        CUTOUT_MAP = 133,
        BUMP_MAP_ON = 180,
        COAT_BUMP_MAP_ON = 181,
        CUTOUT_MAP_ON = 183,
        BUMP_AMOUNT = 230,
        COAT_BUMP_AMOUNT = 231,
        MAP = 100,
        MAP_ON = 150,
    };
};

/// The numbers of the mapped inputs.
enum Input : int {
    BASE_WEIGHT_INPUT = 0,
    BASE_COLOR_INPUT = 1,
    REFLECTIVITY_INPUT = 2,
    REFLECTION_COLOR_INPUT = 3,
    ROUGHNESS_INPUT = 4,
    ANISOTROPY_INPUT = 7,
    ANISOTROPY_ANGLE_INPUT = 8,
    TRANSPARENCY_INPUT = 9,
    TRANSPARENCY_COLOR_INPUT = 10,
    TRANSPARENCY_ROUGHNESS_INPUT = 11,
    TRANSPARENCY_IOR_INPUT = 12,
    SCATTERING_INPUT = 13,
    SCATTERING_COLOR_INPUT = 14,
    EMISSION_INPUT = 16,
    EMISSION_COLOR_INPUT = 17,
    COATING_INPUT = 18,
    COATING_COLOR_INPUT = 19,
    COATING_ROUGHNESS_INPUT = 20,
};

constexpr MapSlot slotOf(const int input) {
    return {input, ParamID(Param::MAP + input), ParamID(Param::MAP_ON + input)};
}

/// Candela per square metre in the units of our radiance, and the share of the luminance that the material emits.
constexpr float LUMINANCE_SCALE = 0.20944f;
constexpr float LUMINANCE_SHARE = 0.01f;

/// How the anisotropy ratio maps to ours: a ratio of 1 is isotropic (0.5), of 100 fully one way (0), of 0.01 the other.
constexpr float ANISOTROPY_PER_LOG_RATIO = 0.108573623f;

/// A weight times a colour, each of which may have a map.
ColorOrMap readWeightedColorSlot(const SlotReader& reader, const ParamID weightId, const ParamID colorId,
                                 const int weightInput, const int colorInput) {
    const MaterialInput weight = reader.readMonoSlot(weightId, slotOf(weightInput));
    const MaterialInput color = reader.readColorSlot(colorId, slotOf(colorInput));
    if (weight.map || color.map) {
        return ColorOrMap(0.f, makeShared<MultMap>(weight, color));
    }
    return ColorOrMap(weight.constant * color.constant);
}

/// The constant and the amount are given, whether the input's switch is on or not; only the map follows it.
MaterialInput readSwitchedInput(const SlotReader& reader, const MaterialContext& context, const int input,
                                const Rgb& constant) {
    const MapSlot slot = slotOf(input);
    return createColorOrMap(context.params, context.node, reader.getMap(slot), constant, {}, 1.f,
                            reader.getBool(slot.on) ? 1.f : 0.f);
}

/// From a roughness to a glossiness: 1 - the constant, and one minus the map.
void invert(ColorOrMap& value) {
    if (value.map) {
        value.map = makeShared<InvertMap>(value.map);
    }
    value.set(monoConstant(1.f - value.average), value.map);
}

SharedPtr<Abstract::Map> readBump(const SlotReader& reader, const MaterialContext& context, const ParamID mapId,
                                  const ParamID onId, const ParamID amountId) {
    const float strength = reader.getFloat(amountId);
    if (!reader.getBool(onId) || std::abs(strength) <= NEGLIGIBLE) {
        return {};
    }
    return createColorOrMap(context.params, context.node, reader.getMap({0, mapId}), Rgb::BLACK, MapFlag::OPAQUE,
                            strength)
        .map;
}

void readIndexOfRefraction(const SlotReader& reader, const MaterialContext& context, NativeMtlData& data) {
    data.ior = readSwitchedInput(reader, context, TRANSPARENCY_IOR_INPUT,
                                 monoConstant(reader.getFloat(Param::TRANSPARENCY_IOR)));
    data.fresnelIor = data.ior;
    if (!(data.fresnelIor.average >= 1.f)) {
        // An index below 1 stands for its inverse.
        const Rgb inverse = monoConstant(1.f / data.fresnelIor.average);
        data.ior.set(inverse, data.ior.map);
        data.fresnelIor.set(inverse, data.fresnelIor.map);
    }
}

void readAnisotropy(const SlotReader& reader, const MaterialContext& context, NativeMtlData& data) {
    const MaterialInput anisotropy =
        readSwitchedInput(reader, context, ANISOTROPY_INPUT, monoConstant(reader.getFloat(Param::ANISOTROPY)));
    data.anisotropy = anisotropy;
    if (!anisotropy.folded) {
        data.anisotropy.set(monoConstant(0.5f - std::log(anisotropy.average) * ANISOTROPY_PER_LOG_RATIO),
                            anisotropy.map);
    }
    data.anisotropyRotation = readSwitchedInput(reader, context, ANISOTROPY_ANGLE_INPUT,
                                                monoConstant(reader.getFloat(Param::ANISOTROPY_ANGLE)));
    data.anisotropyOrientation =
        reader.getBool(Param::ANISOTROPY_MODE) ? AnisotropyOrientation::UVW : AnisotropyOrientation::LOCAL_AXIS;
    data.anisotropyUvwChannel = reader.getInt(Param::ANISOTROPY_CHANNEL);
}

void readRefraction(const SlotReader& reader, NativeMtlData& data) {
    data.refraction = readWeightedColorSlot(reader, Param::TRANSPARENCY, Param::TRANSPARENCY_COLOR, TRANSPARENCY_INPUT,
                                            TRANSPARENCY_COLOR_INPUT);
    data.refractionMode = reader.getBool(Param::THIN_WALLED) ? RefractionMode::THIN : RefractionMode::NO_CAUSTICS;
    if (reader.getBool(Param::TRANSPARENCY_ROUGHNESS_LOCKED)) {
        data.refractionGlossiness = data.reflectionGlossiness;
    } else {
        data.refractionGlossiness =
            reader.readMonoSlot(Param::TRANSPARENCY_ROUGHNESS, slotOf(TRANSPARENCY_ROUGHNESS_INPUT));
        if (!reader.getBool(Param::TRANSPARENCY_ROUGHNESS_INVERTED)) {
            invert(data.refractionGlossiness);
        }
    }
}

/// Only what scatters inside is given: the absorption keeps its default, black, over the distance.
SharedPtr<Abstract::Medium> readInterior(const SlotReader& reader) {
    MediumData medium;
    medium.scattering = reader.getColor(Param::SCATTERING_MEDIUM_COLOR);
    medium.absorptionDistance = reader.getFloat(Param::SCATTERING_DEPTH) * reader.getFloat(Param::SCATTERING_SCALE);
    return medium.createMedium();
}

/// The emission is cut out wherever the cutout is.
void readEmission(const SlotReader& reader, NativeMtlData& data) {
    const float luminance = reader.getFloat(Param::EMISSION_LUMINANCE) * LUMINANCE_SCALE * LUMINANCE_SHARE;
    const Rgb blackbody = blackbodyRgb(reader.getFloat(Param::EMISSION_KELVIN));
    const Rgb emitted = blackbody / average(blackbody) * luminance;
    const ColorOrMap channel =
        readWeightedColorSlot(reader, Param::EMISSION, Param::EMISSION_COLOR, EMISSION_INPUT, EMISSION_COLOR_INPUT);
    if (!channel.map && !data.opacity.map) {
        data.emission = emitted * channel.constant * data.opacity.average;
        return;
    }
    const ColorOrMap cutOut(0.f, makeShared<MultMap>(data.opacity, ColorOrMap(emitted)));
    data.emission = ColorOrMap(0.f, makeShared<MultMap>(channel, cutOut));
}

/// A clear coat over the base, as much as its Fresnel reflection and its weight say.
SharedPtr<IMaterial> addCoat(const SlotReader& reader, const MaterialContext& context, const SharedPtr<IMaterial>& base,
                             const ColorOrMap& coatWeight) {
    NativeMtlData coat;
    coat.diffuse = 0.f;
    coat.fresnelIor = MIRROR_IOR;
    coat.reflection = reader.readColorSlot(Param::COATING_COLOR, slotOf(COATING_COLOR_INPUT));
    coat.reflectionGlossiness = reader.readMonoSlot(Param::COATING_ROUGHNESS, slotOf(COATING_ROUGHNESS_INPUT));
    if (!reader.getBool(Param::COATING_ROUGHNESS_INVERTED)) {
        invert(coat.reflectionGlossiness);
    }
    coat.bump = readBump(reader, context, Param::COAT_BUMP_MAP, Param::COAT_BUMP_MAP_ON, Param::COAT_BUMP_AMOUNT);

    const ColorOrMap fresnel(0.f, makeShared<FresnelMap>(reader.getFloat(Param::COATING_IOR)));
    LayeredMtlData layered;
    layered.baseMaterial = base;
    layered.layerStack.push({coat.createMaterial(), ColorOrMap(0.f, makeShared<MultMap>(coatWeight, fresnel))});
    return layered.createMaterial();
}

} // namespace

IMaterialSet createFromPhysical(::Mtl& material, const MaterialContext& context) {
    const SlotReader reader(context.params, context.node, material);
    NativeMtlData data;

    // The cutout lies over the visibility, so that a solid map of ours that is folded into the constant counts.
    const float visibility = context.state.visibility;
    data.opacity =
        createColorOrMap(context.params, context.node, reader.getMap({0, Param::CUTOUT_MAP}), monoConstant(visibility),
                         context.getOpacityFlags(), visibility, reader.getBool(Param::CUTOUT_MAP_ON) ? 1.f : 0.f);
    data.bump = readBump(reader, context, Param::BUMP_MAP, Param::BUMP_MAP_ON, Param::BUMP_AMOUNT);
    data.diffuse =
        readWeightedColorSlot(reader, Param::BASE_WEIGHT, Param::BASE_COLOR, BASE_WEIGHT_INPUT, BASE_COLOR_INPUT);
    data.reflection = readWeightedColorSlot(reader, Param::REFLECTIVITY, Param::REFLECTION_COLOR, REFLECTIVITY_INPUT,
                                            REFLECTION_COLOR_INPUT);
    readIndexOfRefraction(reader, context, data);
    readAnisotropy(reader, context, data);
    data.reflectionGlossiness =
        readSwitchedInput(reader, context, ROUGHNESS_INPUT, monoConstant(reader.getFloat(Param::ROUGHNESS)));
    if (!reader.getBool(Param::ROUGHNESS_INVERTED)) {
        invert(data.reflectionGlossiness);
    }
    readRefraction(reader, data);
    data.translucency = reader.readColorSlot(Param::SCATTERING_COLOR, slotOf(SCATTERING_COLOR_INPUT));
    data.translucencyFraction = reader.readMonoSlot(Param::SCATTERING, slotOf(SCATTERING_INPUT));
    if (data.refractionMode != RefractionMode::THIN) {
        data.medium = readInterior(reader);
    }
    readEmission(reader, data);

    const MaterialInput coatWeight = reader.readMonoSlot(Param::COATING, slotOf(COATING_INPUT));
    if (!coatWeight.map && coatWeight.average < NEGLIGIBLE) {
        return context.makeSet(data);
    }
    IMaterialSet set = context.makeSet(data);
    set.material = addCoat(reader, context, set.material, coatWeight);
    return set;
}

} // namespace Tamrix
