// The V-Ray material, read through its parameter blocks and its sub-maps alone. Any read that fails throws
// Utils::InvalidParam, and the dispatcher then converts the material as unsupported.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/helpermaps.h"
#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/medium.h>
#include <engine/rayswitchermap.h>
#include <host/material.h>

#include <algorithm>

namespace Tamrix {

namespace {

/// Of the basic block.
struct BasicParam {
    enum : ParamID {
        DIFFUSE = 1,
        REFLECTION = 2,
        REFLECTION_GLOSSINESS = 3,
        REFRACTION = 5,
        REFRACTION_GLOSSINESS = 6,
        FRESNEL_ON = 8,
        IOR = 9,
        FOG_COLOR = 23,
        FOG_MULTIPLIER = 24,
        TRANSLUCENCY = 37,
        FRESNEL_IOR = 63,
        FRESNEL_IOR_LOCKED = 65,
        DISPERSION = 74,
        DISPERSION_ON = 75,
        SELF_ILLUMINATION = 81,
        SELF_ILLUMINATION_MULTIPLIER = 83,
    };
};

/// Of the BRDF block.
struct BrdfParam {
    enum : ParamID {
        TYPE = 10,
        ANISOTROPY = 54,
        ANISOTROPY_CHANNEL = 55,
        ANISOTROPY_ROTATION = 58,
        ANISOTROPY_ORIENTATION = 59,
    };
};

/// Of the maps block, beside the switches and amounts of the slots.
struct MapsParam {
    enum : ParamID { BUMP_ON = 153, BUMP_AMOUNT = 203, ENVIRONMENT_ON = 157, OPACITY_ON = 162 };
};

namespace Slot {
constexpr VRayMapSlot DIFFUSE{7, 100};
constexpr VRayMapSlot REFLECTION{8, 101};
constexpr VRayMapSlot REFRACTION{9, 102};
constexpr int BUMP_MAP = 10;
constexpr VRayMapSlot REFLECTION_GLOSSINESS{11, 104};
constexpr VRayMapSlot REFRACTION_GLOSSINESS{12, 105};
constexpr int ENVIRONMENT_MAP = 14;
constexpr VRayMapSlot TRANSLUCENCY{15, 108};
constexpr VRayMapSlot IOR{16, 109};
constexpr VRayMapSlot FRESNEL_IOR{18, 111};
constexpr VRayMapSlot OPACITY{19, 112};
constexpr VRayMapSlot ANISOTROPY{21, 114};
constexpr VRayMapSlot ANISOTROPY_ROTATION{22, 115};
constexpr VRayMapSlot FOG{23, 116};
constexpr VRayMapSlot SELF_ILLUMINATION{24, 117};
} // namespace Slot

enum class BrdfType { PHONG = 0, BLINN = 1, WARD = 2, GGX = 4 };

constexpr int UNSUPPORTED_BRDF_CODE = 32;
constexpr float ANISOTROPY_SCALE = 0.5f;
constexpr float TURNS_PER_DEGREE = 0.0027777778f;
constexpr float LEAST_FOG_MULTIPLIER = 1e-6f;

/// Limits the average of an index of refraction to [1, 999], in all four components; the map stays.
void clampIor(ColorOrMap& ior) {
    ior.set(monoConstant(std::max(std::min(ior.average, MIRROR_IOR), 1.f)), ior.map);
}

void remapBlinn(ColorOrMap& glossiness) {
    SharedPtr<Abstract::Map> map = glossiness.map;
    if (map) {
        map = makeShared<BlinnToGgxMap>(std::move(map));
    }
    glossiness.set(monoConstant(blinnToGgx(glossiness.average)), std::move(map));
}

} // namespace

IMaterialSet createFromVRayMtl(::Mtl& material, const MaterialContext& context) {
    const RenderParams& params = context.params;
    const TimeValue t = params.time;
    const PercentSlotReader reader(params, context.node, material);
    const IParamBlock2* const basic = reader.getBlock(VRayBlock::BASIC);
    const IParamBlock2* const brdf = reader.getBlock(VRayBlock::BRDF);
    const IParamBlock2* const maps = reader.getBlock(VRayBlock::MAPS);
    if (!basic || !brdf || !maps) {
        // A material that merely shares the class id of a missing plug-in need not have them.
        throw Utils::InvalidParam();
    }

    NativeMtlData data;
    data.diffuse = reader.readPercentColorSlot(Slot::DIFFUSE, VRayBlock::BASIC, BasicParam::DIFFUSE);
    data.reflection = reader.readPercentColorSlot(Slot::REFLECTION, VRayBlock::BASIC, BasicParam::REFLECTION);
    data.refraction = reader.readPercentColorSlot(Slot::REFRACTION, VRayBlock::BASIC, BasicParam::REFRACTION);
    data.translucency = reader.readPercentColorSlot(Slot::TRANSLUCENCY, VRayBlock::BASIC, BasicParam::TRANSLUCENCY);
    data.reflectionGlossiness =
        reader.readPercentMonoSlot(Slot::REFLECTION_GLOSSINESS, VRayBlock::BASIC, BasicParam::REFLECTION_GLOSSINESS);

    const bool fresnelOn = Utils::readInt(basic, BasicParam::FRESNEL_ON, t) != 0;
    const bool fresnelLocked = Utils::readInt(basic, BasicParam::FRESNEL_IOR_LOCKED, t) != 0;
    if (fresnelOn) {
        data.fresnelIor =
            fresnelLocked ? reader.readPercentMonoSlot(Slot::IOR, VRayBlock::BASIC, BasicParam::IOR)
                          : reader.readPercentMonoSlot(Slot::FRESNEL_IOR, VRayBlock::BASIC, BasicParam::FRESNEL_IOR);
        clampIor(data.fresnelIor);
    } else {
        data.fresnelIor = MIRROR_IOR;
    }

    const MaterialInput anisotropy =
        reader.readPercentMonoSlot(Slot::ANISOTROPY, VRayBlock::BRDF, BrdfParam::ANISOTROPY, ANISOTROPY_SCALE);
    data.anisotropy = anisotropy;
    if (!anisotropy.folded) {
        data.anisotropy.set(monoConstant((anisotropy.average + 1.f) * 0.5f), anisotropy.map);
    }
    const MaterialInput rotation =
        reader.readPercentMonoSlot(Slot::ANISOTROPY_ROTATION, VRayBlock::BRDF, BrdfParam::ANISOTROPY_ROTATION);
    data.anisotropyRotation = rotation;
    if (!rotation.folded) {
        data.anisotropyRotation.set(monoConstant(rotation.average * TURNS_PER_DEGREE), rotation.map);
    }
    data.anisotropyOrientation =
        AnisotropyOrientation(std::uint8_t(Utils::readInt(brdf, BrdfParam::ANISOTROPY_ORIENTATION, t)));
    data.anisotropyUvwChannel = Utils::readInt(brdf, BrdfParam::ANISOTROPY_CHANNEL, t);

    const int brdfType = Utils::readInt(brdf, BrdfParam::TYPE, t);
    switch (BrdfType(brdfType)) {
    case BrdfType::PHONG:
        data.bsdf = 0;
        break;
    case BrdfType::BLINN:
        remapBlinn(data.reflectionGlossiness);
        break;
    case BrdfType::WARD:
        data.bsdf = 1;
        break;
    case BrdfType::GGX:
        break;
    default:
        // Also in material previews, unlike the factory's other warnings.
        reportNodeWarning(context.node, UNSUPPORTED_BRDF_CODE,
                          u"VRayMtl uses unsupported BRDF type.\nOffending material: " + fromMstr(material.GetName()),
                          u"Select object");
        break;
    }

    data.refractionGlossiness =
        reader.readPercentMonoSlot(Slot::REFRACTION_GLOSSINESS, VRayBlock::BASIC, BasicParam::REFRACTION_GLOSSINESS);
    if (BrdfType(brdfType) == BrdfType::BLINN) {
        remapBlinn(data.refractionGlossiness);
    }
    data.ior = reader.readPercentMonoSlot(Slot::IOR, VRayBlock::BASIC, BasicParam::IOR);
    clampIor(data.ior);

    if (Utils::readBool(basic, BasicParam::DISPERSION_ON, t)) {
        data.dispersion = Utils::readFloat(basic, BasicParam::DISPERSION, t);
    }

    if (Utils::readBool(maps, MapsParam::BUMP_ON, t)) {
        const float strength = Utils::readFloat(maps, MapsParam::BUMP_AMOUNT, t) * 0.01f;
        data.bump = createColorOrMap(params, context.node, getSubTexmapChecked(material, Slot::BUMP_MAP), Rgb::BLACK,
                                     MapFlag::OPAQUE, strength)
                        .map;
    }

    const Rgb fog = Utils::readColor(basic, BasicParam::FOG_COLOR, t);
    if (fog.r != 1.f || fog.g != 1.f || fog.b != 1.f) {
        MediumData medium;
        medium.absorptionDistance =
            1.f / std::max(Utils::readFloat(basic, BasicParam::FOG_MULTIPLIER, t), LEAST_FOG_MULTIPLIER);
        medium.absorption = reader.readPercentColorSlot(Slot::FOG, VRayBlock::BASIC, BasicParam::FOG_COLOR);
        data.medium = medium.createMedium();
    }

    const float emissionMultiplier = Utils::readFloat(basic, BasicParam::SELF_ILLUMINATION_MULTIPLIER, t);
    data.emission = reader.readPercentColorSlot(Slot::SELF_ILLUMINATION, VRayBlock::BASIC,
                                                BasicParam::SELF_ILLUMINATION, emissionMultiplier);
    data.twoSidedEmission = true;

    // An opacity map that is switched off leaves the material as opaque as one without a map.
    if (getSubTexmapChecked(material, Slot::OPACITY.subMap) && Utils::readBool(maps, MapsParam::OPACITY_ON, t)) {
        data.opacity = reader.readPercentMonoSlot(Slot::OPACITY, VRayBlock::BASIC, 0);
    }

    if (Utils::readBool(maps, MapsParam::ENVIRONMENT_ON, t)) {
        if (Texmap* const environment = getSubTexmapChecked(material, Slot::ENVIRONMENT_MAP)) {
            const Rgb red(1.f, 0.f, 0.f, 0.f);
            auto switcher = makeShared<RaySwitcherMap>(ColorOrMap(red));
            const ColorOrMap override = createColorOrMap(params, context.node, environment, red, MapFlag::OPAQUE);
            switcher->addOverride(override, RayKind::REFLECTED);
            switcher->addOverride(override, RayKind::REFRACTED);
            data.environmentOverride = std::move(switcher);
            data.reflectOverride = true;
            data.refractOverride = true;
        }
    }

    return context.makeSet(data);
}

} // namespace Tamrix
