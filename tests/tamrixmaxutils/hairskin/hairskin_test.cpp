#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/contract/hairmtl.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/contract/skinmtl.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxutils/mtlcommon/slottable.h"
#include "tests/support/host/listeners.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/scenefile.h>
#include <host/viewporttextures.h>
#include <windows/gdi.h>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

/// What every native material asks of the viewports, and what one that can be seen through adds.
constexpr ULONG OPAQUE_REQUIREMENTS = MTLREQ_2SIDE | MTLREQ_TRANSP | MTLREQ_BUMPUV | MTLREQ_BGCOL | MTLREQ_PHONG;
constexpr ULONG TRANSPARENT_REQUIREMENTS = OPAQUE_REQUIREMENTS | MTLREQ_TRANSP_IN_VP;

/// A new hair material `h` and a new skin material `s`, each on a ball.
class HairAndSkin : public RenderTest {
protected:
    HairAndSkin() {
        script("h = TamrixHairMtl(); Sphere name:\"Hair\" material:h");
        script("s = TamrixSkinMtl(); Sphere name:\"Skin\" material:s");
    }

    ::Mtl& hair() const { return *node(u"Hair").GetMtl(); }
    ::Mtl& skin() const { return *node(u"Skin").GetMtl(); }
    IParamBlock2& hairBlock() const { return *hair().GetParamBlock(0); }
    IParamBlock2& skinBlock() const { return *skin().GetParamBlock(0); }
};

TEST_F(HairAndSkin, ANewHairMaterialTellsTheViewportsHowItLooks) {
    EXPECT_EQ(hair().GetDiffuse(), Color(0.f, 0.f, 0.f));
    EXPECT_EQ(hair().GetSpecular(), Color(1.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(hair().GetShininess(), 0.5f);
    EXPECT_FLOAT_EQ(hair().GetShinStr(), 0.484375f);
    // Kept as it has always been: a white tint counts as transparent.
    EXPECT_FLOAT_EQ(hair().GetXParency(), 0.891f);
    EXPECT_EQ(hair().LocalRequirements(0), TRANSPARENT_REQUIREMENTS);
    EXPECT_NEAR(hairBlock().GetFloat(HairMtlParam::HIGHLIGHT_SHIFT), 0.0349066f, 1e-6f);
    EXPECT_EQ(hair().NumSubTexmaps(), 15);
    EXPECT_EQ(hair().GetSubTexmapSlotName(6), u"Colorless high.");

    script("h.colorTint = (color 0 0 0); h.glossiness = 0");
    // Beyond what scripts and spinners may set, where the index no longer counts.
    hairBlock().SetValue(HairMtlParam::IOR, 0, 20.f);
    EXPECT_EQ(hair().GetXParency(), 0.f);
    EXPECT_EQ(hair().LocalRequirements(0), OPAQUE_REQUIREMENTS);
    EXPECT_FLOAT_EQ(hair().GetShininess(), 0.01f);
    EXPECT_FLOAT_EQ(hair().GetShinStr(), 0.5f);

    hair().SetDiffuse({1.f, 0.f, 0.f}, 0);
    EXPECT_EQ(hair().GetDiffuse(), Color(1.f, 0.f, 0.f));
    EXPECT_THROW(hair().SetShininess(0.f, 0), Exception);
}

TEST_F(HairAndSkin, ANewSkinMaterialTellsTheViewportsHowItLooks) {
    EXPECT_NEAR(skin().GetDiffuse().r, 0.560784f, 1e-6f);
    EXPECT_EQ(skin().GetSpecular(), Color(1.f, 1.f, 1.f));
    EXPECT_EQ(skin().GetXParency(), 0.f);
    // Kept as it has always been: the reflection makes it ask for transparency.
    EXPECT_EQ(skin().LocalRequirements(0), TRANSPARENT_REQUIREMENTS);

    script("s.reflection1Level = 0.7; s.reflection2Level = 0.6; s.reflection2Glossiness = 1");
    EXPECT_NEAR(skin().GetShininess(), 0.5f * 0.7f / 1.3f + 0.6f / 1.3f, 1e-6f);
    script("s.reflection1Level = 0; s.reflection2Level = 0; s.opacityColor = (color 0 0 0)");
    EXPECT_EQ(skin().GetSpecular(), Color());
    EXPECT_FLOAT_EQ(skin().GetShininess(), 0.01f);
    EXPECT_EQ(skin().GetShinStr(), 0.f);
    EXPECT_FLOAT_EQ(skin().GetXParency(), 0.891f);
    script("s.opacityColor = (color 255 255 255)");
    EXPECT_EQ(skin().LocalRequirements(0), OPAQUE_REQUIREMENTS);

    script("s.skinLevel = 0.5");
    skin().SetDiffuse({0.f, 1.f, 0.f}, 0);
    EXPECT_EQ(skin().GetDiffuse(), Color(0.f, 1.f, 0.f));
    EXPECT_THROW(skin().SetAmbient({}, 0), Exception);
}

TEST_F(HairAndSkin, TheViewportsShowTheHairsTintAndTheSkinsColourWithTheirOpacities) {
    HostStandin::ViewportTextureHelper viewport(16);
    const auto pixel = [&](::Mtl& material, const ISimpleMaterial::MapUsage usage) {
        const auto* texture = HostStandin::findViewportTexture(viewport.prepare(material, 0).GetTexture(usage));
        return texture ? texture->pixels[0] : COLORREF(CLR_INVALID);
    };
    EXPECT_EQ(pixel(hair(), ISimpleMaterial::UsageDiffuse), COLORREF(CLR_INVALID));

    script("red = color 255 0 0; h.texmapTint = Checker color1:red color2:red; h.colorTint = color 0 0 255\n"
           "h.levelTint = 0.5; h.mapamountTint = 0");
    EXPECT_EQ(pixel(hair(), ISimpleMaterial::UsageDiffuse), RGB(0, 0, 127));
    script("h.mapamountTint = 100");
    EXPECT_EQ(pixel(hair(), ISimpleMaterial::UsageDiffuse), RGB(127, 0, 0));
    script("h.texmapOpacity = Checker()");
    EXPECT_NE(pixel(hair(), ISimpleMaterial::UsageOpacity), COLORREF(CLR_INVALID));
    script("h.texmapOnOpacity = off");
    EXPECT_EQ(pixel(hair(), ISimpleMaterial::UsageOpacity), COLORREF(CLR_INVALID));

    script("s.texmapSkinColor = Checker color1:red color2:red; s.skinColor = color 0 255 0; s.mapamountSkinColor = 0");
    EXPECT_EQ(pixel(skin(), ISimpleMaterial::UsageDiffuse), RGB(0, 255, 0));
    script("s.skinLevel = 0.5; s.mapamountSkinColor = 100");
    EXPECT_EQ(pixel(skin(), ISimpleMaterial::UsageDiffuse), RGB(127, 0, 0));
}

TEST_F(HairAndSkin, TheirSlotsAreTheirParameters) {
    script("h.texmapMelanin = Checker(); h.texmapOnMelanin = off; s.texmapBump = Checker()");
    EXPECT_TRUE(hair().GetSubTexmap(9));
    EXPECT_FALSE(hair().SubTexmapOn(9));
    EXPECT_TRUE(skin().SubTexmapOn(18));
    EXPECT_FALSE(skin().SubTexmapOn(19));
    ASSERT_EQ(skin().NumSubTexmaps(), 20);
    EXPECT_EQ(skin().GetSubTexmapSlotName(19), u"Displacement");
    // The ids that no slot has stay free.
    for (const ParamID id : {136, 140, 157, 161, 178, 182, 187, 188, 191}) {
        EXPECT_EQ(skinBlock().IDtoIndex(id), -1) << id;
    }
}

TEST_F(HairAndSkin, TheSkinAnnouncesOnlyChangesOfTheMapThatDisplaces) {
    script("bumps = Checker(); stripes = Checker()");
    MessageListener listener(&skin());
    const std::pair<const char*, bool> edits[] = {
        {"s.texmapSkinColor = stripes", false}, {"s.texmapDisplace = bumps", true}, {"bumps.soften = 1", true},
        {"s.texmapOnDisplace = off", false},    {"bumps.soften = 0.5", false},
    };
    for (const auto& [edit, announced] : edits) {
        script(edit);
        EXPECT_EQ(std::ranges::count(listener.take(), RefMsg::DisplacementChanged, &HeardMessage::message) > 0,
                  announced)
            << edit;
    }
}

TEST_F(HairAndSkin, OldHairBlocksGetTheirColorlessGlossinessTurnedAround) {
    const std::pair<DWORD, float> versions[] = {{20170512, 0.7f}, {20170513, 0.3f}, {20170614, 0.7f}, {20170600, 0.3f}};
    for (const auto& [version, expected] : versions) {
        script("h.colorlessGlossiness = 0.3");
        HostStandin::saveAsVersion(hairBlock(), version);
        const auto objects = HostStandin::loadObjects(HostStandin::saveObjects({&hair()}));
        auto* loaded = static_cast<::Mtl*>(objects.at(0));
        EXPECT_NEAR(loaded->GetParamBlock(0)->GetFloat(HairMtlParam::COLORLESS_GLOSSINESS), expected, 1e-6f) << version;
    }
}

TEST_F(HairAndSkin, BothSurviveSavingAndLoading) {
    script("h.melanin = 0.8; h.texmapTint = Checker(); s.sss2Radius = 3; s.sssMode = 1; s.texmapDisplace = Checker()");
    script("saveMaxFile \"hairskin.max\"; resetMaxFile(); loadMaxFile \"hairskin.max\"");
    script("h = (getNodeByName \"Hair\").material; s = (getNodeByName \"Skin\").material");
    EXPECT_FLOAT_EQ(hairBlock().GetFloat(HairMtlParam::MELANIN), 0.8f);
    EXPECT_TRUE(hair().GetSubTexmap(HairMtlSlot::TINT.index));
    EXPECT_FLOAT_EQ(skinBlock().GetFloat(SkinMtlParam::SSS2_RADIUS), 3.f);
    EXPECT_EQ(skinBlock().GetInt(SkinMtlParam::SSS_MODE), 1);
    EXPECT_TRUE(skin().GetSubTexmap(SkinMtlSlot::DISPLACEMENT.index));
}

TEST_F(HairAndSkin, TheHairRolloutsOpenWithTheirButtonsAndTips) {
    const Rollouts ui(hair());
    EXPECT_THAT(ui.titles(), ElementsAre(u"Basic options", u"Maps"));
    EXPECT_THAT(ui.param(HairMtlParam::MELANIN).tooltip().ToUTF8(), testing::StartsWith("Controls the absorption"));
    EXPECT_EQ(ui.control(mapButtonId(HairMtlSlot::MELANIN)).text(), u" ");
    script("h.texmapMelanin = Checker()");
    EXPECT_EQ(ui.control(mapButtonId(HairMtlSlot::MELANIN)).text(), u"M");
    ui.param(HairMtlSlot::MELANIN.on).click();
    EXPECT_EQ(ui.control(mapButtonId(HairMtlSlot::MELANIN)).text(), u"m");
    ui.param(HairMtlParam::HIGHLIGHT_SHIFT).type(u"4");
    EXPECT_NEAR(hairBlock().GetFloat(HairMtlParam::HIGHLIGHT_SHIFT), 4.f * 3.14159265f / 180.f, 1e-6f);
    ui.param(HairMtlSlot::TINT.amount).type(u"50");
    EXPECT_FLOAT_EQ(hairBlock().GetFloat(HairMtlSlot::TINT.amount), 0.5f);
    EXPECT_TRUE(ui.param(HairMtlParam::GI_SIMPLIFICATION).isEnabled());
    ui.screenshot("hairmtl-rollouts.png");
}

TEST_F(HairAndSkin, TheSkinRolloutsOpenWithTheirRuleAndTips) {
    const Rollouts ui(skin());
    EXPECT_THAT(ui.titles(), ElementsAre(u"Basic options", u"Advanced options", u"Maps"));
    EXPECT_THAT(ui.closedAtFirst(), ElementsAre(u"Advanced options"));
    EXPECT_FALSE(ui.param(SkinMtlParam::DISPLACE_WATER_LEVEL).isEnabled());
    ui.param(SkinMtlParam::DISPLACE_WATER_LEVEL_ON).click();
    EXPECT_TRUE(ui.param(SkinMtlParam::DISPLACE_WATER_LEVEL).isEnabled());
    ui.param(SkinMtlParam::SSS_MODE).choose(u"Diffusion");
    EXPECT_EQ(skinBlock().GetInt(SkinMtlParam::SSS_MODE), 1);
    ui.param(SkinMtlSlot::BUMP.amount).type(u"50");
    EXPECT_FLOAT_EQ(skinBlock().GetFloat(SkinMtlSlot::BUMP.amount), 50.f);
    EXPECT_THAT(ui.param(SkinMtlParam::SSS_AMOUNT).tooltip().ToUTF8(),
                testing::StartsWith("Controls how much the skin"));

    script("h.texmapTint = Checker()");
    Texmap* const map = hair().GetSubTexmap(HairMtlSlot::TINT.index);
    EXPECT_TRUE(ui.control(mapButtonId(SkinMtlSlot::SKIN_COLOR)).drop(*map));
    EXPECT_EQ(skin().GetSubTexmap(SkinMtlSlot::SKIN_COLOR.index), map);
    EXPECT_EQ(ui.control(mapButtonId(SkinMtlSlot::SKIN_COLOR)).text(), u"M");
    ui.screenshot("skinmtl-rollouts.png");
}

} // namespace
} // namespace Testing
