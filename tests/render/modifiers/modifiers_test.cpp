#include "tamrixmaxshared/contract/displacementmod.h"
#include "tamrixmaxshared/contract/hairmod.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/interface.h>
#include <host/modifier.h>

namespace Testing {
namespace {

using namespace Tamrix;
using Param = DisplacementModParam;

class Modifiers : public RenderTest {
protected:
    Modifier& create(const Class_ID id) { return *static_cast<Modifier*>(ip->CreateInstance(OSM_CLASS_ID, id)); }
};

TEST_F(Modifiers, TheTopDisplacementModifierOverridesTheMaterial) {
    script(R"(
        fn solid c = Checker color1:c color2:c
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 texmapDisplace:(solid (color 255 255 255)) displacementMaximum:0
        sheet = Plane length:20 width:20 material:m
        viewport.setCamera (Freecamera pos:[0,0,120]))");
    const float flat = render().mean().g;
    // The glowing sheet covers more of the picture by the square of how much nearer it comes.
    const std::pair<const char*, float> steps[] = {
        {"m.displacementMaximum = 40", 2.25f},
        {"d = TamrixDisplacementMod levelMax:60; addModifier sheet d", 1.f},
        {"d.mapSource = 0", 4.f},
        {"d.mapSource = 1; d.levelMin = 40; d.texmap = solid (color 0 0 0)", 2.25f},
        {"addModifier sheet (TamrixDisplacementMod mapSource:0 levelMax:60)", 4.f},
        {"addModifier sheet (TamrixDisplacementMod texmap:d.texmap useWaterLevel:true)", 0.f},
    };
    for (const auto& [edit, growth] : steps) {
        EXPECT_NEAR(render(edit).mean().g / flat, growth, 0.2f) << edit;
    }
}

TEST_F(Modifiers, DisplacementRolloutEnablesWhatCounts) {
    const Rollouts ui(create(DISPLACEMENT_MOD_CLASS_ID));
    const auto enabled = [&ui] {
        std::vector<ParamID> ids = {Param::WATER_LEVEL, Param::TEXMAP, Param::SIZE_TYPE, Param::SCREEN_SIZE,
                                    Param::WORLD_SIZE};
        std::erase_if(ids, [&ui](const ParamID id) { return !ui.param(id).isEnabled(); });
        return ids;
    };
    EXPECT_THAT(enabled(), testing::ElementsAre(Param::TEXMAP));
    // Only the arrows of the spinners are greyed.
    for (const ParamID size : {Param::WATER_LEVEL, Param::SCREEN_SIZE, Param::WORLD_SIZE}) {
        EXPECT_TRUE(ui.field(size).isEnabled()) << size;
    }

    ui.control(u"Get from material").click();
    ui.param(Param::OVERRIDE_SIZE).click();
    EXPECT_THAT(enabled(), testing::ElementsAre(Param::SIZE_TYPE, Param::SCREEN_SIZE));

    ui.control(u"World (units):").click();
    ui.param(Param::USE_WATER_LEVEL).click();
    EXPECT_THAT(enabled(), testing::ElementsAre(Param::WATER_LEVEL, Param::SIZE_TYPE, Param::WORLD_SIZE));
}

TEST_F(Modifiers, HairRolloutSwitchesThePlanes) {
    Modifier& hair = create(HAIR_MOD_CLASS_ID);
    const Rollouts ui(hair);
    ui.control(u"Render as planes").click();
    EXPECT_FALSE(hair.GetParamBlock(0)->GetInt(HairModParam::RENDER_AS_PLANES));
}

} // namespace
} // namespace Testing
