#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tests/tamrixmax/materialfactory/factorytest.h"

#include <engine/medium.h>
#include <engine/rayswitchermap.h>
#include <vendors/vraymtl.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// What the host puts in place of a material whose plug-in is missing: here with one block only.
class OneBlockMtl final : public ForeignMtl {
public:
    using ForeignMtl::ForeignMtl;
    int NumParamBlocks() override { return 1; }
};

ForeignClass<OneBlockMtl> missingClass(u"MissingMtl", MISSING_PLUGIN_CLASS_ID,
                                       {colorParam(1, u"diffuse"), floatParam(3, u"reflection_glossiness")});

class VRayMaterial : public FactoryTest {
protected:
    VRayMaterial() { Vendors::VRayMtl::install(); }

    NativeMtlData vray(const std::string& settings) { return convertToNative("VRayMtl name:\"Chrome\" " + settings); }
};

TEST_F(VRayMaterial, ItsValuesBecomeThoseOfTheMainMaterial) {
    using Read = float (*)(const NativeMtlData&);
    const Read fresnelIor = [](const NativeMtlData& d) { return d.fresnelIor.average; };
    const Read ior = [](const NativeMtlData& d) { return d.ior.average; };
    const Read anisotropy = [](const NativeMtlData& d) { return d.anisotropy.average; };
    const Read glossiness = [](const NativeMtlData& d) { return d.reflectionGlossiness.average; };
    const Read bsdf = [](const NativeMtlData& d) { return float(d.bsdf); };
    const Read absorptionDistance = [](const NativeMtlData& d) {
        return d.medium ? MediumData::of(*d.medium)->absorptionDistance : -1.f;
    };
    const std::tuple<std::string, Read, float> cases[] = {
        {"reflection_fresnel:false reflection_ior:3", fresnelIor, 999.f},
        {"reflection_lockIOR:false reflection_ior:0.5", fresnelIor, 1.f},
        {"reflection_lockIOR:false reflection_ior:2000", fresnelIor, 999.f},
        {"reflection_lockIOR:false reflection_ior:2 refraction_ior:1.3", fresnelIor, 2.f},
        {"reflection_ior:2 refraction_ior:1.3", fresnelIor, 1.3f},
        {"refraction_ior:0.2", ior, 1.f},
        {"anisotropy:0", anisotropy, 0.5f},
        {"anisotropy:1", anisotropy, 0.75f},
        {"anisotropy:-1", anisotropy, 0.25f},
        {"anisotropy_rotation:90", [](const NativeMtlData& d) { return d.anisotropyRotation.average; }, 0.25f},
        {"brdf_type:1 reflection_glossiness:0.5", glossiness, 0.35f},
        {"brdf_type:4 reflection_glossiness:0.5", glossiness, 0.5f},
        {"brdf_type:0", bsdf, 0.f},
        {"brdf_type:2", bsdf, 1.f},
        {"brdf_type:4", bsdf, 3.f},
        {"diffuse:(color 255 0 0)", [](const NativeMtlData& d) { return d.diffuse.constant.r; }, 1.f},
        {"refraction_fogColor:(color 255 255 255)", absorptionDistance, -1.f},
        {"refraction_fogColor:(color 255 255 254) refraction_fogMult:0.5", absorptionDistance, 2.f},
        {"refraction_fogColor:(color 0 255 255) refraction_fogMult:0", absorptionDistance, 1e6f},
        {"selfIllumination:(color 255 255 255) selfIllumination_multiplier:3",
         [](const NativeMtlData& d) { return d.emission.average; }, 3.f},
        {"refraction_dispersion_on:true refraction_dispersion:20",
         [](const NativeMtlData& d) { return d.dispersion.valueOr(-1.f); }, 20.f},
        {"refraction_dispersion:20", [](const NativeMtlData& d) { return d.dispersion.valueOr(-1.f); }, -1.f},
    };
    for (const auto& [settings, read, expected] : cases) {
        EXPECT_NEAR(read(vray(settings)), expected, 1e-3f * std::max(1.f, expected)) << settings;
    }
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(VRayMaterial, MapsCountOnlyWhileSwitchedOn) {
    EXPECT_TRUE(vray("texmap_diffuse:(Checker())").diffuse.map);
    EXPECT_FALSE(vray("texmap_diffuse:(Checker()) texmap_diffuse_on:false").diffuse.map);
    EXPECT_TRUE(vray("texmap_bump:(Checker())").bump);
    EXPECT_FALSE(vray("texmap_bump:(Checker()) texmap_bump_on:false").bump);

    const NativeMtlData blinn = vray("brdf_type:1 texmap_reflectionGlossiness:(Checker())");
    ASSERT_TRUE(blinn.reflectionGlossiness.map);
    EXPECT_EQ(blinn.reflectionGlossiness.map->getName(), u"BlinnToGgx map");

    const NativeMtlData mirrored = vray("texmap_environment:(Checker())");
    const auto* const switcher = dynamic_cast<const RaySwitcherMap*>(mirrored.environmentOverride.get());
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(mirrored.reflectOverride && mirrored.refractOverride);
    EXPECT_TRUE(switcher->getValue(RayKind::REFLECTED).map && switcher->getValue(RayKind::REFRACTED).map);
    EXPECT_FALSE(switcher->getValue(RayKind::NORMAL).map);
    EXPECT_FALSE(vray("texmap_environment:(Checker()) texmap_environment_on:false").environmentOverride);
}

TEST_F(VRayMaterial, ASwitchedOffOpacityMapLeavesTheMaterialOpaque) {
    const NativeMtlData cut = vray("texmap_opacity:(Checker()) texmap_opacity_multiplier:50");
    ASSERT_TRUE(cut.opacity.map);
    EXPECT_EQ(cut.opacity.average, 0.f);

    for (const std::string settings : {"", "texmap_opacity:(Checker()) texmap_opacity_on:false"}) {
        const NativeMtlData opaque = vray(settings);
        EXPECT_FALSE(opaque.opacity.map) << settings;
        EXPECT_EQ(opaque.opacity.average, 1.f) << settings;
    }
}

TEST_F(VRayMaterial, AnUnknownBrdfIsReportedEvenInPreviews) {
    const std::string warning = "VRayMtl uses unsupported BRDF type.\nOffending material: Chrome";
    EXPECT_EQ(vray("brdf_type:3").bsdf, 3);
    EXPECT_THAT(reports(), ElementsAre(isWarning(32, warning)));
    params.inMtlEdit = true;
    vray("brdf_type:7");
    EXPECT_THAT(reports(), ElementsAre(isWarning(32, warning)));
}

TEST_F(VRayMaterial, WithoutItsBlocksItIsConvertedAsUnsupported) {
    missingClass.install();
    const IMaterialSet set = convert("MissingMtl name:\"Old\"");
    EXPECT_THAT(reports(),
                ElementsAre(isWarning(32, "Material type 'MissingMtl' is not supported.\nOffending material: Old")));
    ASSERT_TRUE(set.directMaterial);
    EXPECT_TRUE(set.directMaterial->getData<UnsupportedMtlData>());
}

} // namespace
} // namespace Testing
