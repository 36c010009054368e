#include "tests/tamrixmax/materialfactory/factorytest.h"

#include <engine/hairmtl.h>
#include <engine/skinmtl.h>

using namespace Tamrix;

namespace Testing {
namespace {

using HostPhysical = FactoryTest;

TEST_F(HostPhysical, ItsValuesBecomeThoseOfTheMainMaterial) {
    using Read = float (*)(const NativeMtlData&);
    const Read ior = [](const NativeMtlData& d) { return d.ior.average; };
    const Read fresnelIor = [](const NativeMtlData& d) { return d.fresnelIor.average; };
    const Read glossiness = [](const NativeMtlData& d) { return d.reflectionGlossiness.average; };
    const Read anisotropy = [](const NativeMtlData& d) { return d.anisotropy.average; };
    const std::tuple<std::string, Read, float> cases[] = {
        {"trans_ior:0.8", ior, 1.25f},
        {"trans_ior:0.8", fresnelIor, 1.25f},
        {"trans_ior:1.5", fresnelIor, 1.5f},
        {"roughness:0.3", glossiness, 0.7f},
        {"roughness:0.3 roughness_inv:true", glossiness, 0.3f},
        {"anisotropy:1", anisotropy, 0.5f},
        {"anisotropy:100", anisotropy, 0.f},
        {"anisotropy:0.01", anisotropy, 1.f},
        {"base_weight:0.5 base_color:(color 255 0 0)", [](const NativeMtlData& d) { return d.diffuse.constant.r; },
         0.5f},
        {"transparency:0.25", [](const NativeMtlData& d) { return d.refraction.average; }, 0.25f},
        {"roughness:0.3 trans_roughness:0.9", [](const NativeMtlData& d) { return d.refractionGlossiness.average; },
         0.7f},
        {"trans_roughness_lock:false trans_roughness:0.9",
         [](const NativeMtlData& d) { return d.refractionGlossiness.average; }, 0.1f},
        {"thin_walled:true", [](const NativeMtlData& d) { return float(d.refractionMode); }, 1.f},
        {"thin_walled:false", [](const NativeMtlData& d) { return float(d.refractionMode); }, 2.f},
        {"thin_walled:true", [](const NativeMtlData& d) { return d.medium ? 1.f : 0.f; }, 0.f},
        {"sss_depth:2 sss_scale:3",
         [](const NativeMtlData& d) { return MediumData::of(*d.medium)->absorptionDistance; }, 6.f},
        {"sss_depth:2 sss_scale:3",
         [](const NativeMtlData& d) { return MediumData::of(*d.medium)->absorption.average; }, 0.f},
        {"emission:1 emit_luminance:1000 emit_kelvin:6500", [](const NativeMtlData& d) { return d.emission.average; },
         2.0944f},
    };
    for (const auto& [settings, read, expected] : cases) {
        EXPECT_NEAR(read(convertToNative("PhysicalMaterial " + settings)), expected, 1e-3f) << settings;
    }
}

TEST_F(HostPhysical, MapsAreInvertedAndSwitchedAsTheirValuesAre) {
    const NativeMtlData rough = convertToNative("PhysicalMaterial roughness_map:(Checker())");
    ASSERT_TRUE(rough.reflectionGlossiness.map);
    EXPECT_EQ(rough.reflectionGlossiness.map->getName(), u"Inversion helper");
    EXPECT_FALSE(
        convertToNative("PhysicalMaterial roughness_map:(Checker()) roughness_map_on:false").reflectionGlossiness.map);
    EXPECT_TRUE(convertToNative("PhysicalMaterial base_color_map:(Checker())").diffuse.map);
    // Bump without the factor of our own materials, and only while switched on.
    EXPECT_TRUE(convertToNative("PhysicalMaterial bump_map:(Checker()) bump_map_amt:1").bump);
    EXPECT_FALSE(convertToNative("PhysicalMaterial bump_map:(Checker()) bump_map_amt:0").bump);
}

TEST_F(HostPhysical, ASolidCutoutOfOursStillCutsOut) {
    state.visibility = 0.8f;
    const NativeMtlData solid = convertToNative("PhysicalMaterial cutout_map:(TamrixColor color:(color 128 128 128))");
    EXPECT_FALSE(solid.opacity.map);
    EXPECT_NEAR(solid.opacity.average, 0.8f * 128.f / 255.f, 1e-3f);
    EXPECT_NEAR(convertToNative("PhysicalMaterial()").opacity.average, 0.8f, 1e-6f);
    EXPECT_TRUE(convertToNative("PhysicalMaterial cutout_map:(Checker())").opacity.map);
    // With neither a cutout map nor an emission map, the emission fades with the visibility.
    EXPECT_NEAR(convertToNative("PhysicalMaterial emission:1 emit_luminance:1000").emission.average, 0.8f * 2.0944f,
                1e-3f);
}

TEST_F(HostPhysical, ACoatLaysAFresnelLayerOverTheBase) {
    EXPECT_TRUE(convert("PhysicalMaterial coating:0").material->getData<NativeMtlData>());
    const IMaterialSet coated = convert("PhysicalMaterial coating:0 coat_map:(Checker())");
    const auto* layered = coated.material->getData<LayeredMtlData>();
    ASSERT_TRUE(layered);
    ASSERT_EQ(layered->layerStack.size(), 1);
    const auto* coat = layered->layerStack[0].layerMaterial->getData<NativeMtlData>();
    EXPECT_EQ(coat->fresnelIor.average, 999.f);
    EXPECT_TRUE(coat->diffuse.isBlack());
}

using OurHairAndSkin = FactoryTest;

TEST_F(OurHairAndSkin, TheHairsSlotsFillItsRecord) {
    const IMaterialSet set = convert("TamrixHairMtl name:\"Fur\" melanin:0.8 gBufferOverride:7 randomizeMelanin:0.3");
    const auto& hair = *set.material->getData<HairMtlData>();
    EXPECT_EQ(hair.name, u"Fur");
    EXPECT_EQ(hair.materialId, 7);
    EXPECT_FLOAT_EQ(hair.melanin.average, 0.8f);
    EXPECT_FLOAT_EQ(hair.randomizeMelanin, 0.3f);
    EXPECT_NEAR(hair.highlightShift.average, 0.4f, 1e-5f);
    EXPECT_EQ(hair.hairMtlFlag, 1);
    EXPECT_TRUE(hair.visibleInMasks);

    const IMaterialSet solid = convert("TamrixHairMtl texmapHighlightShift:(TamrixColor color:(color 51 51 51))");
    EXPECT_NEAR(solid.material->getData<HairMtlData>()->highlightShift.average, 0.2f, 1e-3f);

    EXPECT_FALSE(
        convert("TamrixHairMtl name:\"Wig\" texmapIor:(Falloff type:2)").material->getData<HairMtlData>()->ior.map);
    EXPECT_THAT(reports(), testing::Contains(isError(9, "in IOR slot.\nOffending material: Wig")));
}

TEST_F(OurHairAndSkin, EachNodesHairModifierSaysWhetherItsStrandsAreFlat) {
    script(R"(
        h = TamrixHairMtl(); ball.material = h
        Sphere name:"Round" material:h; addModifier (getNodeByName "Round") (TamrixHairMod renderAsPlanes:false))");
    const auto isFlat = [&](INode& node) {
        return convertMaterial(node.GetMtl(), ObjState::ofNode(node, 0), params, &node)
            .material->getData<HairMtlData>()
            ->renderAsPlanes;
    };
    EXPECT_FALSE(isFlat(node(u"Round")));
    EXPECT_EQ(isFlat(ball()), params.settings->getBool(Prop::HAIR_PLANES));
}

TEST_F(OurHairAndSkin, TheSkinsLayersFillItsRecord) {
    const IMaterialSet set = convert("TamrixSkinMtl sssMode:1 sssRadiusScale:2 sss2Radius:3 reflection2Level:0 "
                                     "texmapReflection2Color:(Checker()) sss1Radius:0 texmapSss1Radius:(Checker())");
    const auto& skin = *set.material->getData<SkinMtlData>();
    EXPECT_EQ(skin.sssMode, 1);
    EXPECT_FLOAT_EQ(skin.sssRadiusScale, 2.f);
    EXPECT_FLOAT_EQ(skin.scatterLayers[1].radius.average, 3.f);
    EXPECT_FALSE(skin.scatterLayers[0].radius.map);
    EXPECT_TRUE(skin.reflectionLayers[1].color.isBlack());
    EXPECT_NEAR(skin.reflectionLayers[0].ior.average, 1.4f, 1e-6f);
    EXPECT_NEAR(skin.skinColor.constant.r, 0.560784f, 1e-5f);
}

} // namespace
} // namespace Testing
