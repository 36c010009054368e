#include "tests/tamrixmax/materialfactory/factorytest.h"

#include <engine/rayswitchermap.h>

using namespace Tamrix;

namespace Testing {
namespace {

using MainMtl = FactoryTest;

TEST_F(MainMtl, ChoicesAndRangesBecomeTheEngines) {
    using Read = float (*)(const NativeMtlData&);
    const Read brdf = [](const NativeMtlData& d) { return float(d.brdfFlags); };
    const Read alpha = [](const NativeMtlData& d) { return float(d.alphaMode); };
    const Read refraction = [](const NativeMtlData& d) { return float(d.refractionMode); };
    const Read anisotropy = [](const NativeMtlData& d) { return d.anisotropy.average; };
    const std::tuple<std::string, Read, float> cases[] = {
        {"pbrMode:true", brdf, 16},
        {"pbrMode:false", brdf, 10},
        {"legacyBrdfNormalization:true", brdf, 16},
        {"legacyMode:true legacyBrdfNormalization:true", brdf, 1},
        {"legacyMode:true legacyBrdfNormalization:true pbrMode:false", brdf, 9},
        {"alphaMode:0", alpha, 4},
        {"alphaMode:1", alpha, 5},
        {"alphaMode:2", alpha, 6},
        {"caustics:false", refraction, 2},
        {"caustics:true", refraction, 0},
        {"caustics:true thin:true", refraction, 1},
        {"anisotropy:0", anisotropy, 0.5f},
        {"anisotropy:-1", anisotropy, 0.f},
        {"anisotropyRotation:90", [](const NativeMtlData& d) { return d.anisotropyRotation.average; }, 0.25f},
        {"refractDispersion:30", [](const NativeMtlData& d) { return d.dispersion.valueOr(-1.f); }, -1.f},
        {"refractDispersionEnable:true", [](const NativeMtlData& d) { return d.dispersion.valueOr(-1.f); }, 40.f},
        {"gBufferOverride:500", [](const NativeMtlData& d) { return float(d.materialId); }, 500},
    };
    for (const auto& [settings, read, expected] : cases) {
        EXPECT_NEAR(read(convertToNative("TamrixMtl " + settings)), expected, 1e-6f) << settings;
    }

    params.alphaAlwaysSolid = true;
    EXPECT_EQ(alpha(convertToNative("TamrixMtl alphaMode:2")), 5);
    ball().GetMtl()->SetGBufID(7);
    EXPECT_EQ(convertToNative("ball.material").materialId, 7);
}

TEST_F(MainMtl, SubsurfaceScatteringTakesThePlaceOfRefractionAndItsMedium) {
    const std::string material =
        "TamrixMtl texmapDiffuse:(Checker()) levelRefract:1 levelSss:0.5 absorptionDistance:5 ";

    const NativeMtlData skin = convertToNative(material + "mediaMode:0 sssRadius:0 texmapSssRadius:(Checker())");
    EXPECT_TRUE(skin.refraction.isBlack() && !skin.medium && !skin.sssRadius.map);
    EXPECT_EQ(skin.sssColor.map, skin.diffuse.map);
    EXPECT_EQ(skin.sssAmount.average, 0.5f);

    const NativeMtlData glass = convertToNative(material);
    EXPECT_TRUE(glass.sssAmount.isBlack());
    EXPECT_EQ(MediumData::of(*glass.medium)->absorptionDistance, 5.f);
    EXPECT_EQ(MediumData::of(*convertToNative(material + "thin:true").medium)->absorptionDistance, 0.f);
}

TEST_F(MainMtl, EachBackgroundOverrideServesItsOwnRays) {
    EXPECT_FALSE(convertToNative("TamrixMtl()").environmentOverride);
    const NativeMtlData data = convertToNative("TamrixMtl texmapRefractBgOverride:(Checker()) "
                                               "texmapReflectBgOverride:(Checker()) texmapOnReflectBgOverride:false");
    EXPECT_TRUE(data.refractOverride && !data.reflectOverride);
    const auto& switcher = dynamic_cast<const RaySwitcherMap&>(*data.environmentOverride);
    EXPECT_TRUE(switcher.getValue(RayKind::REFRACTED).map && !switcher.getValue(RayKind::REFLECTED).map);
}

TEST_F(MainMtl, AFresnelFalloffIsRefusedAsAnIndexOfRefraction) {
    EXPECT_TRUE(convertToNative("TamrixMtl texmapIor:(Falloff type:1)").ior.map);
    reports();

    const NativeMtlData data = convertToNative("TamrixMtl name:\"Glass\" texmapIor:(Falloff type:2)");
    EXPECT_FALSE(data.ior.map);
    EXPECT_FLOAT_EQ(data.ior.average, 1.52f);
    EXPECT_THAT(reports(), testing::Contains(isError(9, "in Refract IOR slot.\nOffending material: Glass")));
}

} // namespace
} // namespace Testing
