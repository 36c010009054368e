#include "tamrixmax/tamrixapi/maxmap.h"
#include "tests/tamrixmax/materialfactory/factorytest.h"

#include <engine/medium.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

using SpecialMtls = FactoryTest;

TEST_F(SpecialMtls, ALightMaterialEmitsUnlessToldToOnlyGlow) {
    const IMaterialSet lamp = convert("TamrixLightMtl intensity:3 color:(color 255 127.5 0)");
    const NativeMtlData& emitting = *lamp.material->getData<NativeMtlData>();
    EXPECT_TRUE(isNear(emitting.emission.constant, Rgb(3.f, 1.5f, 0.f), 1e-5f));
    EXPECT_FALSE(emitting.selfIlluminationOnly);
    EXPECT_TRUE(lamp.visibleToGi && !lamp.directMaterial);
    EXPECT_EQ(emitting.opacity.average, 1.f);

    const IMaterialSet glow = convert("TamrixLightMtl emitLight:false");
    EXPECT_TRUE(glow.material->getData<NativeMtlData>()->selfIlluminationOnly);
    EXPECT_FALSE(glow.visibleToGi);
    EXPECT_EQ(glow.material->getData<NativeMtlData>()->opacity.average, 1.f);

    // Intensity 0 is black, map or not.
    const NativeMtlData dark = convertToNative("TamrixLightMtl intensity:0 texmap:(Checker())");
    EXPECT_TRUE(dark.emission.constant.isBlack());
}

TEST_F(SpecialMtls, ALightThatLetsRaysThroughClearsItsOpacity) {
    EXPECT_EQ(convertToNative("TamrixLightMtl occludeOther:false").opacity.average, 0.f);
    state.visibleToGi = false;
    EXPECT_EQ(convertToNative("TamrixLightMtl()").opacity.average, 0.f);
    EXPECT_EQ(convertToNative("TamrixLightMtl emitLight:false").opacity.average, 1.f);

    // What it emits fades with a part visibility, through a product of the two.
    state = {.visibility = 0.4f};
    const NativeMtlData faded = convertToNative("TamrixLightMtl()");
    ASSERT_TRUE(faded.emission.map);
    EXPECT_EQ(faded.opacity.average, 0.4f);
}

TEST_F(SpecialMtls, ALightCopiesItsSwitchesAndSeesDirectionalityOnlyInTheScene) {
    script("other = Sphere name:\"Other\"");
    const NativeMtlData data = convertToNative(
        "TamrixLightMtl affectAlpha:false visibleInMasks:false twosidedEmission:true shadowcatcherIlluminator:true "
        "gBufferOverride:12 excludeList:#(other) excludeListIncludeMod:true");
    EXPECT_EQ(data.alphaMode, AlphaMode::CLEAR);
    EXPECT_TRUE(!data.visibleInMasks && data.twoSidedEmission && data.shadowcatcherIlluminator);
    EXPECT_EQ(data.materialId, 12);
    EXPECT_TRUE(data.emissionExcludeList.passes(&node(u"Other")));
    EXPECT_FALSE(data.emissionExcludeList.passes(&ball()));

    params.alphaAlwaysSolid = true;
    EXPECT_EQ(convertToNative("TamrixLightMtl affectAlpha:false").alphaMode, AlphaMode::SOLID);

    const IMaterialSet spot = convert("TamrixLightMtl directionality:0.5");
    ASSERT_TRUE(spot.directMaterial);
    const NativeMtlData& seen = *spot.directMaterial->getData<NativeMtlData>();
    EXPECT_TRUE(seen.emissionDirectionality == 0.f && seen.selfIlluminationOnly);
    EXPECT_EQ(spot.material->getData<NativeMtlData>()->emissionDirectionality, 0.5f);
    EXPECT_FALSE(convert("TamrixLightMtl directionality:0.5 nondirectionalFake:false").directMaterial);
    EXPECT_FALSE(convert("TamrixLightMtl()").directMaterial);
    EXPECT_FALSE(convert("TamrixLightMtl directionality:0.5 visibleDirect:false").visibleDirectly);
}

TEST_F(SpecialMtls, AVolumeMaterialIsAClearSurfaceAroundItsMedium) {
    const NativeMtlData data =
        convertToNative("TamrixVolumeMtl absorptionDist:2 absorptionColor:(color 51 51 51) emissionDist:3 "
                        "scatteringColor:(color 255 255 255) "
                        "scatteringDirectionality:0.5 singleBounce:true mappingMode:1 stepSize:0.25");
    EXPECT_EQ(data.opacity.average, 0.f);
    ASSERT_TRUE(data.medium);
    const MediumData& medium = *MediumData::of(*data.medium);
    EXPECT_TRUE(isNear(medium.absorption.constant, Rgb(0.2f), 1e-5f));
    EXPECT_EQ(medium.absorptionDistance, 2.f);
    EXPECT_EQ(medium.emissionDistance, 3.f);
    EXPECT_TRUE(isNear(medium.scattering.constant, Rgb::WHITE, 1e-5f));
    EXPECT_EQ(medium.directionality, 0.5f);
    EXPECT_TRUE(medium.singleBounce);
    EXPECT_EQ(medium.mappingMode, 1);
    EXPECT_EQ(medium.stepSize, 0.25f);
}

TEST_F(SpecialMtls, AShadowCatcherReadsItsOffscreenValuesAtTheStart) {
    script("sc = TamrixShadowCatcherMtl alphaMode:2 projectionMode:1 shadowAmount:2 reflectLevel:0.5 "
           "useEnviroOffscreen:false bumpAmount:0 bump:(Checker())");
    script("animate on (at time 10 sc.offscreenColor = color 0 0 0)");
    params.time = 10;
    const IMaterialSet set = convert("sc");
    const auto& data = *set.material->getData<ShadowCatcherMtlData>();
    EXPECT_EQ(data.alphaMode, CatcherAlpha::COMPOSITING);
    EXPECT_EQ(data.projectionMode, CatcherProjection::ENVIRONMENT);
    EXPECT_EQ(data.shadowAmount, 2.f);
    EXPECT_TRUE(isNear(data.reflection.constant, Rgb(0.5f), 1e-5f));
    EXPECT_TRUE(data.useOffscreenColor);
    EXPECT_TRUE(isNear(data.offscreen.constant, Rgb::WHITE, 1e-5f));
    EXPECT_FALSE(data.bump);
    EXPECT_EQ(data.brdfFlags, 16);
    EXPECT_EQ(convert("TamrixShadowCatcherMtl legacyReflect:true legacyEnable:true")
                  .material->getData<ShadowCatcherMtlData>()
                  ->brdfFlags,
              10);
}

TEST_F(SpecialMtls, ALayeredMaterialKeepsOnlyTheLayersThatShow) {
    script("base = TamrixMtl name:\"Base\"; top = TamrixMtl name:\"Top\"; lm = TamrixLayeredMtl baseMtl:base");
    const auto layersOf = [this](const std::string& setUp) {
        script(setUp);
        const IMaterialSet set = convert("lm");
        const LayeredMtlData* data = set.material->getData<LayeredMtlData>();
        return data ? data->layerStack.size() : 0;
    };
    EXPECT_EQ(layersOf(""), 0);
    EXPECT_EQ(convert("lm").material->getData<NativeMtlData>()->name, u"Base");
    EXPECT_EQ(layersOf("lm.layers[1] = top; lm.layersOn[1] = false"), 0);
    EXPECT_EQ(layersOf("lm.layersOn[1] = true; lm.amounts[1] = 0.0000001"), 0);
    EXPECT_EQ(layersOf("lm.amounts[1] = 30; lm.layers[3] = top"), 2);

    script("lm.mixmaps[1] = Checker(); lm.masksOn[1] = false");
    const IMaterialSet set = convert("lm");
    const LayeredMtlData& data = *set.material->getData<LayeredMtlData>();
    EXPECT_EQ(data.layerStack[0].weight.average, 0.3f);
    EXPECT_FALSE(data.layerStack[0].weight.map);
    EXPECT_EQ(data.baseMaterial->getData<NativeMtlData>()->name, u"Base");
    EXPECT_THAT(reports(), IsEmpty());

    convert("TamrixLayeredMtl()");
    EXPECT_THAT(reports(), ElementsAre(isError(34, "empty 'base material' slot.\nOffending material: ")));
}

TEST_F(SpecialMtls, ARaySwitchShowsEachRayItsMaterial) {
    script("gi = TamrixMtl name:\"Gi\"; mirror = TamrixMtl name:\"Mirror\"");
    const auto nameOf = [](const IMaterialSet& set, const RayKind kind) {
        const IMaterial* material = set.getMaterial(kind);
        return material ? material->getData<NativeMtlData>()->name : String(u"none");
    };
    const IMaterialSet onlyGi = convert("TamrixRaySwitchMtl giMtl:gi");
    EXPECT_EQ(nameOf(onlyGi, RayKind::NORMAL), u"Gi");
    for (const RayKind kind : {RayKind::REFLECTED, RayKind::REFRACTED, RayKind::DIRECT}) {
        EXPECT_EQ(nameOf(onlyGi, kind), u"none");
    }

    const IMaterialSet full = convert("TamrixRaySwitchMtl reflectMtl:mirror refractMtl:mirror directMtl:gi");
    EXPECT_EQ(nameOf(full, RayKind::NORMAL), u"none");
    EXPECT_EQ(full.material->getData<NativeMtlData>()->name, u"wire_Ball");
    EXPECT_EQ(nameOf(full, RayKind::REFLECTED), u"Mirror");
    EXPECT_EQ(full.reflectMaterial, full.refractMaterial);
    EXPECT_EQ(nameOf(full, RayKind::DIRECT), u"Gi");

    const IMaterialSet nested =
        convert("TamrixRaySwitchMtl giMtl:gi directMtl:(TamrixRaySwitchMtl giMtl:mirror directMtl:gi)");
    EXPECT_EQ(nameOf(nested, RayKind::DIRECT), u"Gi");
}

TEST_F(SpecialMtls, TheHostsMixingMaterialsLayerTheSecondOverTheFirst) {
    script("a = TamrixMtl name:\"A\"; b = TamrixMtl name:\"B\"");
    const auto describe = [this](const std::string& material) -> std::string {
        const IMaterialSet set = convert(material);
        if (const auto* layered = set.material->getData<LayeredMtlData>()) {
            return layered->baseMaterial->getData<NativeMtlData>()->name.toStdString() + "<" +
                   layered->layerStack[0].layerMaterial->getData<NativeMtlData>()->name.toStdString();
        }
        return set.material->getData<NativeMtlData>()->name.toStdString();
    };
    const std::pair<const char*, const char*> cases[] = {
        {"Blend map1:a map2:b mixAmount:0", "A"},
        {"Blend map1:a map2:b mixAmount:100", "B"},
        {"Blend map1:a map2:b mixAmount:100 mask:(Checker())", "A<B"},
        {"Blend map1:a map2:b mixAmount:30", "A<B"},
        {"Blend name:\"Empty\" map1:a map2:b map1Enabled:false map2Enabled:false", "Empty"},
        {"DoubleSided material1:a material2:b", "B<A"},
        {"DoubleSided material1:a material2:b map1Enabled:false", "B"},
        {"TopBottom topMaterial:a bottomMaterial:b", "B<A"},
        {"TopBottom topMaterial:a bottomMaterial:b map2Enabled:false", "A"},
    };
    for (const auto& [material, expected] : cases) {
        EXPECT_EQ(describe(material), expected) << material;
    }
    const IMaterialSet blend = convert("Blend map1:a map2:b mixAmount:30");
    EXPECT_NEAR(blend.material->getData<LayeredMtlData>()->layerStack[0].weight.average, 0.3f, 1e-6f);
}

} // namespace
} // namespace Testing
