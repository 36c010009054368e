#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tests/support/host/listeners.h"
#include "tests/tamrixmaxutils/mtl/mtltest.h"

#include <host/animation.h>
#include <host/material.h>
#include <host/viewporttextures.h>

using namespace Tamrix;

namespace Testing {
namespace {

using MainMaterial = MtlTest;

/// What every native material asks of the viewports, and what one that can be seen through adds.
constexpr ULONG OPAQUE_REQUIREMENTS = MTLREQ_2SIDE | MTLREQ_TRANSP | MTLREQ_BUMPUV | MTLREQ_BGCOL | MTLREQ_PHONG;
constexpr ULONG TRANSPARENT_REQUIREMENTS = OPAQUE_REQUIREMENTS | MTLREQ_TRANSP_IN_VP;

TEST_F(MainMaterial, TellsTheViewportsHowItLooks) {
    EXPECT_EQ(material().GetDiffuse(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(material().GetSpecular(), Color());
    EXPECT_FLOAT_EQ(material().GetShinStr(), 0.95f);
    EXPECT_EQ(material().GetXParency(), 0.f);
    EXPECT_EQ(material().LocalRequirements(0), OPAQUE_REQUIREMENTS);

    script("m.levelRefract = 1; m.reflectGlossiness = 0; m.fresnelIor = 999; m.levelSelfIllum = 2");
    EXPECT_FLOAT_EQ(material().GetXParency(), 0.891f);
    EXPECT_EQ(material().LocalRequirements(0), TRANSPARENT_REQUIREMENTS);
    EXPECT_FLOAT_EQ(material().GetShininess(), 0.01f);
    EXPECT_FLOAT_EQ(material().GetShinStr(), 0.5f);
    EXPECT_FLOAT_EQ(material().GetSelfIllum(), 2.f);

    script("m.levelDiffuse = 0.2");
    material().SetDiffuse({1.f, 0.f, 0.f}, 0);
    EXPECT_EQ(material().GetDiffuse(), Color(1.f, 0.f, 0.f));
    EXPECT_THROW(material().SetSpecular({}, 0), Exception);
}

TEST_F(MainMaterial, ItsSlotsAreItsParametersAndTheReservedOnesStayEmpty) {
    script("m.texmapDisplace = Checker(); m.texmapOnDisplacement = false");
    Texmap* const map = material().GetSubTexmap(14);
    ASSERT_TRUE(map);
    EXPECT_FALSE(material().SubTexmapOn(14));
    EXPECT_EQ(material().GetSubTexmapSlotName(14), u"Displacement");

    ASSERT_EQ(material().NumSubTexmaps(), 26);
    for (int i = 0; i < 26; ++i) {
        material().SetSubTexmap(i, map);
        EXPECT_EQ(material().GetSubTexmap(i), i < 22 ? map : nullptr) << i;
        EXPECT_EQ(material().SubTexmapOn(i), i < 22 && i != 14) << i;
        EXPECT_EQ(material().MapSlotType(i), i == 18 || i == 19 ? MAPSLOT_ENVIRON : MAPSLOT_TEXTURE) << i;
    }
}

TEST_F(MainMaterial, AnnouncesOnlyChangesOfTheMapThatDisplaces) {
    script("bumps = Checker(); stripes = Checker()");
    MessageListener listener(&material());
    const std::pair<const char*, bool> edits[] = {
        {"m.texmapDiffuse = stripes", false},
        {"m.texmapDisplace = bumps", true},
        {"stripes.soften = 1", false},
        {"m.levelDiffuse = 0.5", false},
        {"bumps.soften = 1", true},
        {"m.texmapBump = bumps", true},
        {"m.texmapDisplace = undefined", true},
        // Two empty slots hold the same map.
        {"m.texmapReflect = stripes", false},
        {"m.texmapReflect = undefined", true},
        {"m.texmapOnDisplacement = false; m.texmapDisplace = bumps", false},
    };
    for (const auto& [edit, announced] : edits) {
        script(edit);
        EXPECT_EQ(std::ranges::count(listener.take(), RefMsg::DisplacementChanged, &HeardMessage::message) > 0,
                  announced)
            << edit;
    }
}

TEST_F(MainMaterial, ViewportTexturesAreTintedAndLastUntilAChange) {
    HostStandin::ViewportTextureHelper viewport(16);
    const auto texture = [&](const ISimpleMaterial::MapUsage usage = ISimpleMaterial::UsageDiffuse) {
        return viewport.prepare(material(), 0).GetTexture(usage);
    };
    EXPECT_EQ(texture(), 0u);

    script("red = color 255 0 0; m.texmapDiffuse = Checker color1:red color2:red; m.colorDiffuse = color 0 0 255\n"
           "m.mapamountDiffuse = 75; m.levelDiffuse = 0.5");
    const DWORD_PTR first = texture();
    EXPECT_EQ(HostStandin::findViewportTexture(first)->pixels[0], RGB(95, 0, 31));
    EXPECT_EQ(texture(), first);
    EXPECT_EQ(texture(ISimpleMaterial::UsageOpacity), 0u);

    script("m.levelDiffuse = 1; m.texmapOpacity = Checker()");
    EXPECT_EQ(HostStandin::findViewportTexture(texture())->pixels[0], RGB(191, 0, 63));
    const DWORD_PTR opacity = texture(ISimpleMaterial::UsageOpacity);
    ASSERT_TRUE(HostStandin::findViewportTexture(opacity));
    material().ActivateTexDisplay(FALSE);
    EXPECT_FALSE(HostStandin::findViewportTexture(opacity));
}

TEST_F(MainMaterial, ViewportTexturesFollowKeys) {
    script("m.texmapDiffuse = Checker(); m.mapamountDiffuse = 0\n"
           "animate on at time 5 m.levelDiffuse = 0; animate on at time 10 m.texmapOnDiffuse = false");
    HostStandin::ViewportTextureHelper viewport(16);
    const auto textureAt = [&](const int frame) {
        const ISimpleMaterial& shown = viewport.prepare(material(), frame * GetTicksPerFrame());
        return HostStandin::findViewportTexture(shown.GetTexture(ISimpleMaterial::UsageDiffuse));
    };
    EXPECT_EQ(textureAt(0)->pixels[0], RGB(127, 127, 127));
    EXPECT_EQ(textureAt(5)->pixels[0], RGB(0, 0, 0));
    EXPECT_FALSE(textureAt(10));
}

} // namespace
} // namespace Testing
