#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmaxshared/contract/volumemtl.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/scenefile.h>
#include <host/viewporttextures.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Each material on a ball of its own, which scripts know by the variable that made it.
class SpecialMtls : public RenderTest {
protected:
    ::Mtl& make(const std::string& variable, const std::string& material) {
        script(variable + " = " + material + "; Sphere name:\"" + variable + "\" material:" + variable);
        return *node(MSTR(std::u16string(variable.begin(), variable.end())).data()).GetMtl();
    }

    /// Saves the material as that version, and gives scripts what loads from that as `loaded`.
    void reloadAs(::Mtl& material, const DWORD version) {
        HostStandin::saveAsVersion(*material.GetParamBlock(0), version);
        const auto objects = HostStandin::loadObjects(HostStandin::saveObjects({&material}));
        script("carrier = Sphere name:\"Carrier\"");
        node(u"Carrier").SetMtl(static_cast<::Mtl*>(objects.at(0)));
        script("loaded = carrier.material; carrier.name = \"Used\"");
    }
};

TEST_F(SpecialMtls, OldBlocksLoadConverted) {
    ::Mtl& light = make("lm", "TamrixLightMtl()");
    ::Mtl& catcher = make("sc", "TamrixShadowCatcherMtl bumpAmount:2");
    ::Mtl& volume = make("vm", "TamrixVolumeMtl absorptionDist:10");
    const std::tuple<::Mtl*, DWORD, const char*> cases[] = {
        {&light, 12845, "not loaded.legacyMode"},
        {&light, 12945, "not loaded.legacyMode"},
        {&light, 12844, "loaded.legacyMode"},
        {&light, 12946, "loaded.legacyMode"},
        {&catcher, 12347, "not loaded.legacyReflect and loaded.bumpAmount == 2"},
        // The first version stays as it is, and the second only takes the legacy reflection.
        {&catcher, 12345, "not loaded.legacyReflect and not loaded.legacyEnable and loaded.bumpAmount == 2"},
        {&catcher, 12346, "loaded.legacyReflect and loaded.legacyEnable and loaded.bumpAmount == 2"},
        {&catcher, 12344, "loaded.legacyReflect and loaded.legacyEnable and loaded.bumpAmount == 8"},
        {&catcher, 12448, "loaded.legacyReflect and loaded.bumpAmount == 8"},
        {&volume, 47346, "loaded.absorptionDist == 10"},
        {&volume, 47345, "loaded.absorptionDist > 14.4269 and loaded.absorptionDist < 14.4270"},
    };
    for (const auto& [material, version, effect] : cases) {
        reloadAs(*material, version);
        EXPECT_EQ(script(effect), "true") << effect << " from version " << version;
    }
    // Stored scenes and scripts know the legacy mark by these names.
    const ParamDef& mark = catcher.GetParamBlock(0)->GetDesc()->GetParamDef(ShadowCatcherMtlParam::LEGACY_REFLECT);
    EXPECT_EQ(mark.int_name, u"legacyReflect");
    EXPECT_EQ(mark.local_name, u"warpList");
}

TEST_F(SpecialMtls, EveryNewMaterialSurvivesSavingAndLoading) {
    script(R"(
        a = TamrixLightMtl intensity:7 directionality:0.25 excludeList:#(Sphere name:"Excluded")
        b = TamrixShadowCatcherMtl alphaMode:3 ofscreenMap:(Checker()) legacyReflect:true
        c = TamrixVolumeMtl scatteringColor:(color 255 0 0) mappingMode:1
        d = TamrixPortalMtl()
        e = TamrixLayeredMtl baseMtl:a; e.layers[2] = c; e.amounts[2] = 40; e.mixmaps[2] = Checker()
        f = TamrixRaySwitchMtl giMtl:b directMtl:d viewportSource:0
        g = Blend map1:a map2:b mixAmount:30
        h = DoubleSided material1:a translucency:20
        i = TopBottom bottomMaterial:c position:70
        names = #("A", "B", "C", "D", "E", "F", "G", "H", "I")
        materials = #(a, b, c, d, e, f, g, h, i)
        for k = 1 to 9 do Sphere name:names[k] material:materials[k]
        saveMaxFile "C:\materials.max"; resetMaxFile(); loadMaxFile "C:\materials.max"
        fn mtl name = (getNodeByName name).material
    )");
    const char* const checks[] = {
        "(mtl \"A\").intensity == 7 and (mtl \"A\").directionality == 0.25 and (mtl \"A\").excludeList.count == 1",
        "(mtl \"B\").alphaMode == 3 and (mtl \"B\").ofscreenMap != undefined and (mtl \"B\").legacyReflect",
        "(mtl \"C\").mappingMode == 1 and (mtl \"C\").scatteringColor == color 255 0 0",
        "(mtl \"D\") != undefined",
        "(mtl \"E\").amounts[2] > 39.99 and (mtl \"E\").amounts[2] < 40.01 and (mtl \"E\").mixmaps[2] != undefined and "
        "(mtl \"E\").baseMtl.intensity == 7",
        "(mtl \"F\").viewportSource == 0 and (mtl \"F\").giMtl.alphaMode == 3 and (mtl \"F\").directMtl != undefined",
        "(mtl \"G\").mixAmount > 29.99 and (mtl \"G\").mixAmount < 30.01 and (mtl \"G\").map2.alphaMode == 3",
        "(mtl \"H\").translucency == 20 and (mtl \"H\").material1.intensity == 7",
        "(mtl \"I\").position == 70 and (mtl \"I\").bottomMaterial.mappingMode == 1",
    };
    for (const char* const check : checks) {
        EXPECT_EQ(script(check), "true") << check;
    }
}

TEST_F(SpecialMtls, TheViewportsSeeSimpleColours) {
    ::Mtl& light = make("lm", "TamrixLightMtl intensity:3 color:(color 255 127.5 0)");
    EXPECT_EQ(light.GetSelfIllumColor(), Color(3.f, 1.5f, 0.f));
    EXPECT_FLOAT_EQ(light.GetSelfIllum(), 1.5f);
    script("lm.intensity = -1");
    EXPECT_EQ(light.GetSelfIllumColor(), Color());
    EXPECT_EQ(light.Requirements(0) & MTLREQ_WIRE, 0u);
    script("lm.displayWire = true");
    EXPECT_NE(light.Requirements(0) & MTLREQ_WIRE, 0u);

    ::Mtl& catcher = make("sc", "TamrixShadowCatcherMtl()");
    EXPECT_NEAR(catcher.GetShinStr(), 0.475f, 1e-6f);
    EXPECT_NEAR(catcher.GetDiffuse().r, 1.f / 3.f, 1e-6f);
    EXPECT_EQ(catcher.GetSelfIllumColor(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(catcher.GetSpecular(), Color());

    ::Mtl& volume = make("vm", "TamrixVolumeMtl absorptionColor:(color 51 51 51)");
    EXPECT_EQ(volume.GetDiffuse(), Color(1.f, 1.f, 1.f));
    EXPECT_EQ(volume.GetSelfIllumColor(), Color());
    script("vm.absorptionDist = 1; vm.emissionDist = 1");
    EXPECT_EQ(volume.GetDiffuse(), Color(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(volume.GetSelfIllumColor(), Color(1.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(volume.GetXParency(), 0.7f);

    ::Mtl& portal = make("pm", "TamrixPortalMtl()");
    EXPECT_FLOAT_EQ(portal.GetXParency(), 0.5f);
    EXPECT_FLOAT_EQ(portal.GetSelfIllum(), 0.5f);
    EXPECT_EQ(portal.NumSubTexmaps(), 0);
    EXPECT_EQ(portal.GetParamBlock(0)->NumParams(), 0);

    for (::Mtl* const material : {&light, &catcher, &volume, &portal}) {
        EXPECT_THROW(material->SetShininess(1.f, 0), Exception);
    }
}

TEST_F(SpecialMtls, TheViewportsShowTheGlowOfALightAndTheBackPlateOfACatcher) {
    HostStandin::ViewportTextureHelper viewport(16);
    ::Mtl& light = make("lm", "TamrixLightMtl intensity:0.5 color:(color 0 0 255)");
    const auto texture = [&](::Mtl& material, const ISimpleMaterial::MapUsage usage) {
        return HostStandin::findViewportTexture(viewport.prepare(material, 0).GetTexture(usage));
    };
    EXPECT_FALSE(texture(light, ISimpleMaterial::UsageDiffuse));
    script("red = color 255 0 0; lm.texmap = Checker color1:red color2:red; lm.opacityTexmap = Checker()");
    ASSERT_TRUE(texture(light, ISimpleMaterial::UsageDiffuse));
    // The map times the intensity, and no colour besides it.
    EXPECT_EQ(texture(light, ISimpleMaterial::UsageDiffuse)->pixels[0], RGB(127, 0, 0));
    EXPECT_TRUE(texture(light, ISimpleMaterial::UsageOpacity));
    EXPECT_EQ(light.GetSelfIllumColor(), Color());
    script("lm.texmapOn = false");
    EXPECT_FALSE(texture(light, ISimpleMaterial::UsageDiffuse));
    EXPECT_EQ(light.GetSelfIllumColor(), Color(0.f, 0.f, 0.5f));

    ::Mtl& catcher = make("sc", "TamrixShadowCatcherMtl backplateTexmap:(Checker color1:red color2:red)");
    EXPECT_EQ(texture(catcher, ISimpleMaterial::UsageDiffuse)->pixels[0], RGB(255, 0, 0));
    EXPECT_EQ(catcher.GetSelfIllumColor(), Color());
    catcher.ActivateTexDisplay(FALSE);
    EXPECT_EQ(catcher.GetSelfIllumColor(), Color(0.5f, 0.5f, 0.5f));
}

TEST_F(SpecialMtls, ALayeredMaterialNamesItsPartsAndShowsTheFirstThatIsSet) {
    ::Mtl& layered = make("lm", "TamrixLayeredMtl()");
    EXPECT_EQ(layered.NumSubMtls(), 11);
    EXPECT_EQ(layered.GetSubMtlSlotName(0), u"Base material");
    EXPECT_EQ(layered.GetSubMtlSlotName(10), u"Layer 10");
    EXPECT_EQ(layered.GetSubTexmapSlotName(0), u"Mask 1");
    EXPECT_EQ(layered.GetDiffuse(), Color());
    EXPECT_TRUE(layered.GetSelfIllumColorOn());

    script("lm.layers[3] = TamrixMtl colorDiffuse:(color 255 0 0); lm.layersOn[3] = false");
    EXPECT_EQ(layered.GetDiffuse(), Color(1.f, 0.f, 0.f));
    layered.SetSubMtl(0, static_cast<::Mtl*>(CloneRefHierarchy(layered.GetSubMtl(3))));
    script("lm.baseMtl.colorDiffuse = color 0 0 255");
    EXPECT_EQ(layered.GetDiffuse(), Color(0.f, 0.f, 1.f));
    EXPECT_EQ(script("lm.baseMtl == lm.layers[3]"), "false");

    // A clone has parts of its own that look the same.
    auto* const clone = static_cast<::Mtl*>(CloneRefHierarchy(&layered));
    EXPECT_EQ(clone->GetDiffuse(), Color(0.f, 0.f, 1.f));
    ASSERT_TRUE(clone->GetSubMtl(3));
    EXPECT_NE(clone->GetSubMtl(3), layered.GetSubMtl(3));
    EXPECT_EQ(clone->GetSubMtl(3)->GetDiffuse(), Color(1.f, 0.f, 0.f));
    EXPECT_THROW(layered.SetAmbient(Color(), 0), Exception);
}

TEST_F(SpecialMtls, ARaySwitchShowsTheViewportTheMaterialChosenForIt) {
    ::Mtl& raySwitch = make("rs", "TamrixRaySwitchMtl giMtl:(TamrixMtl colorDiffuse:(color 255 0 0))");
    EXPECT_EQ(raySwitch.NumSubMtls(), 4);
    const std::vector<MSTR> names = {u"Global illumination", u"Reflect override", u"Refract override",
                                     u"Direct override"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(raySwitch.GetSubMtlSlotName(i), names[i]);
    }
    EXPECT_EQ(raySwitch.GetDiffuse(), Color());
    script("rs.viewportSource = 0");
    EXPECT_EQ(raySwitch.GetDiffuse(), Color(1.f, 0.f, 0.f));
    EXPECT_EQ(raySwitch.NumSubTexmaps(), 0);
}

} // namespace
} // namespace Testing
