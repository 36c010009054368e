#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxutils/mtl/slots.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmaxutils/mtl/mtltest.h"

#include <host/parammap.h>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

using Param = MtlParam;
using Slot = MtlSlot;

class MtlRollouts : public MtlTest {
protected:
    RolloutControl button(const MapSlot& slot) const { return ui.control(mapButtonId(slot)); }

    const Rollouts ui{material()};
};

TEST_F(MtlRollouts, OpenInOrderAndEditTheBlock) {
    EXPECT_THAT(ui.titles(), ElementsAre(u"Basic options", u"Volumetrics and SSS", u"Advanced options", u"Maps"));
    EXPECT_THAT(ui.closedAtFirst(), ElementsAre(u"Volumetrics and SSS", u"Advanced options"));
    EXPECT_FALSE(ui.param(Param::BSDF).isVisible());
    EXPECT_FALSE(ui.control(u"BSDF:").isVisible());
    EXPECT_THAT(ui.param(Param::IOR).tooltip().ToUTF8(), testing::StartsWith("Sets the Index of Refraction"));

    ui.param(Param::ALPHA_MODE).choose(u"Always black");
    EXPECT_EQ(block().GetInt(Param::ALPHA_MODE), 2);
    ui.param(Param::IOR).type(u"999");
    EXPECT_EQ(block().GetFloat(Param::IOR), 10.f);
    ui.param(Slot::DIFFUSE.amount).type(u"25");
    EXPECT_EQ(block().GetFloat(Slot::DIFFUSE.amount), 0.25f);
    ui.param(Slot::BUMP.amount).type(u"25");
    EXPECT_EQ(block().GetFloat(Slot::BUMP.amount), 25.f);
}

TEST_F(MtlRollouts, TheMediaModeDecidesWhatIsEnabledInThreeRollouts) {
    for (const bool volumetric : {false, true}) {
        ui.param(Param::MEDIA_MODE).choose(volumetric ? u"Volumetric scattering" : u"SSS");
        for (const ParamID id : std::initializer_list<ParamID>{Param::LEVEL_REFRACT, Param::COLOR_TRANSLUCENCY,
                                                               Param::THIN, Param::SCATTER_COLOR, Slot::IOR.on,
                                                               Slot::REFRACT.amount, Slot::ABSORPTION.texmap}) {
            EXPECT_EQ(ui.param(id).isEnabled(), volumetric) << id;
        }
        EXPECT_EQ(button(Slot::REFRACT).isEnabled(), volumetric);
        EXPECT_NE(ui.param(Param::SSS_RADIUS).isEnabled(), volumetric);
        EXPECT_NE(ui.param(Slot::SSS_AMOUNT.texmap).isEnabled(), volumetric);
        EXPECT_NE(button(Slot::SSS_SCATTER_COLOR).isEnabled(), volumetric);
        EXPECT_TRUE(ui.param(Param::LEVEL_DIFFUSE).isEnabled());
    }
}

TEST_F(MtlRollouts, AControlIsEnabledOnlyWhileItCounts) {
    const std::tuple<ParamID, const char*, const char*> rules[] = {
        {Param::DISPLACEMENT_WATER_LEVEL, "m.displacementWaterLevelOn = off", "m.displacementWaterLevelOn = on"},
        {Param::OPACITY_CUTOUT, "m.opacityCutout = on", "m.texmapOpacity = Checker(); m.texmapOnOpacity = off"},
        {Param::ANISOTROPY_ROTATION, "m.anisotropy = 0", "m.anisotropy = -0.5"},
        {Param::ANISOTROPY_ROTATION, "m.anisotropy = 0", "m.texmapReflectAnisotropy = Checker()"},
        {Param::THIN, "m.caustics = on", "m.caustics = off"},
        {Param::CAUSTICS, "m.thin = on", "m.thin = off"},
        {Param::REFRACT_DISPERSION, "m.refractDispersionEnable = off", "m.refractDispersionEnable = on"},
        {Param::LEGACY_MODE, "m.legacyMode = on", "m.legacyColoredOpacity = on"},
        {Param::ANISOTROPY_ORIENTATION_UVW_CHANNEL, "m.anisotropyOrientationMode = 0",
         "m.anisotropyOrientationMode = 1"},
    };
    EXPECT_FALSE(button(Slot::ANISOTROPY_ROTATION).isEnabled());
    for (const auto& [id, disabling, enabling] : rules) {
        script(disabling);
        EXPECT_FALSE(ui.param(id).isEnabled()) << disabling;
        script(enabling);
        EXPECT_TRUE(ui.param(id).isEnabled()) << enabling;
    }
    EXPECT_TRUE(button(Slot::ANISOTROPY_ROTATION).isEnabled());
}

TEST_F(MtlRollouts, ASmallButtonTellsOfItsSlotInTheShownMaterialOnly) {
    EXPECT_EQ(button(Slot::SELF_ILLUM).text(), u" ");
    script("m.texmapSelfIllum = Checker()");
    EXPECT_EQ(button(Slot::SELF_ILLUM).text(), u"M");
    ui.param(Slot::SELF_ILLUM.on).click();
    EXPECT_EQ(button(Slot::SELF_ILLUM).text(), u"m");

    const HWND shown = button(Slot::SELF_ILLUM).window;
    script("other = TamrixMtl texmapSelfIllum:(Checker())");
    // Asked directly, before a repaint could put a wrong text right.
    MSTR text;
    Utils::ControlPtr<ICustButton>(GetICustButton(shown))->GetText(text);
    EXPECT_EQ(text, u"m");
}

TEST_F(MtlRollouts, ASmallButtonTakesAndGivesMapsAndOpensItsOwn) {
    script("m.texmapDiffuse = Checker(); Sphere name:\"Other\" material:(TamrixMtl())");
    Texmap* const map = material().GetSubTexmap(Slot::DIFFUSE.index);
    EXPECT_FALSE(button(Slot::OPACITY).drop(*node(u"Other").GetMtl()));
    EXPECT_TRUE(HostStandin::dragAndDrop(button(Slot::DIFFUSE).window, button(Slot::OPACITY).window));
    EXPECT_EQ(block().GetTexmap(Slot::OPACITY.texmap), map);

    button(Slot::OPACITY).click();
    EXPECT_TRUE(pumpUntil([&] { return ui.edited() == map; }));
}

TEST_F(MtlRollouts, TheButtonsFollowTheEditorToAnotherMaterial) {
    script("m.texmapDiffuse = Checker(); Sphere name:\"Other\" material:(TamrixMtl())");
    ::Mtl& other = *node(u"Other").GetMtl();
    for (const MapID rollout : {BASIC_ROLLOUT, MTL_VOLUME_ROLLOUT, MTL_ADVANCED_ROLLOUT, MAPS_ROLLOUT}) {
        block().GetMap(rollout)->SetParamBlock(other.GetParamBlock(0));
    }
    EXPECT_EQ(button(Slot::DIFFUSE).text(), u" ");
    EXPECT_TRUE(button(Slot::REFLECT).drop(*material().GetSubTexmap(Slot::DIFFUSE.index)));
    EXPECT_TRUE(other.GetSubTexmap(Slot::REFLECT.index));
    EXPECT_FALSE(material().GetSubTexmap(Slot::REFLECT.index));
}

} // namespace
} // namespace Testing
