#include "tamrixmaxshared/contract/sun.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/sun.h>
#include <host/material.h>
#include <host/node.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>

namespace Testing {
namespace {

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

class Daylight : public RenderTest {
protected:
    /// Seen from above, under a sun that makes a white surface that faces it 1.
    static constexpr const char* SUNLIT_FLOOR = R"(
        floor = Plane name:"Floor" length:2000 width:2000 material:(Standardmaterial diffuse:(color 127.5 127.5 127.5))
        sun = TamrixSun name:"Sun" colorMode:0 colorDirect:(color 255 255 255) intensity:(3.14159 / 160)
        viewport.setCamera (Freecamera pos:[0,0,400]))";

    /// Looking straight up, with +X on the right.
    static constexpr const char* VIEW_OF_THE_SKY = R"(
        sun = TamrixSun name:"Sun" rotation:(eulerAngles 0 35 0) visibleDirectly:false
        viewport.setCamera (Freecamera fov:100 rotation:(eulerAngles 180 0 0)))";

    static constexpr const MCHAR* ADD_SKY = u"Add TamrixSky environment";

    Daylight() { script("r.bg_color = color 0 0 0"); }

    static float rightOfMiddle(const Picture& picture) { return picture.centroid().x - 16.f; }
};

TEST_F(Daylight, TheSunLightsAFloorByTheCosineInTheColorThatItIsGiven) {
    EXPECT_TRUE(isNear(render(SUNLIT_FLOOR).center(), Rgb(0.5f), 0.005f));
    EXPECT_TRUE(isNear(render("sun.rotation = eulerAngles 60 0 0").center(), Rgb(0.25f), 0.005f));
    script("sun.colorDirect = color 255 204 127.5; sun.lightmixBakeColor = color 127.5 255 255");
    EXPECT_TRUE(isNear(render().center(), Rgb(0.25f, 0.2f, 0.125f), 0.005f));
    EXPECT_TRUE(isNear(render("sun.lightmixBakeOn = true").center(), Rgb(0.125f, 0.2f, 0.125f), 0.005f));

    const Rgb candlelit =
        render("sun.lightmixBakeOn = false; sun.colorMode = 1; sun.blackbodyTemperature = 2500").center();
    EXPECT_NEAR(candlelit.r, 0.25f, 0.005f);
    EXPECT_LT(candlelit.b, 0.05f);
    EXPECT_EQ(render("sun.on = false").center().g, 0.f);
    EXPECT_EQ(render("sun.on = true; sun.excludeList = #(floor)").center().g, 0.f);
    EXPECT_GT(render("sun.excludeListIncludeMod = true").center().g, 0.f);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Daylight, TurningTheSunMovesTheShadows) {
    script(SUNLIT_FLOOR);
    // The shadow falls 100 units to the side, which is 9.7 pixels.
    const Picture fromRight = render("Sphere radius:30 pos:[0,0,100]; sun.rotation = eulerAngles 0 45 0");
    const Picture fromLeft = render("sun.rotation = eulerAngles 0 -45 0");
    EXPECT_LT(fromRight.at(6, 16).g, 0.05f);
    EXPECT_GT(fromRight.at(25, 16).g, 0.3f);
    EXPECT_GT(fromLeft.at(6, 16).g, 0.3f);
    EXPECT_LT(fromLeft.at(25, 16).g, 0.05f);
}

TEST_F(Daylight, TurningTheSunMovesTheGlowOfTheSky) {
    script(VIEW_OF_THE_SKY);
    script("r.bg_texmap = TamrixSky()");
    for (const bool clonesMaps : {true, false}) {
        settings().set(Prop::CLONE_TEXMAPS, clonesMaps);
        EXPECT_GT(rightOfMiddle(render("sun.rotation = eulerAngles 0 35 0")), 2.f) << clonesMaps;
        EXPECT_LT(rightOfMiddle(render("sun.rotation = eulerAngles 0 -35 0")), -2.f) << clonesMaps;
    }
    EXPECT_NEAR(rightOfMiddle(render("delete sun")), 0.f, 0.1f);
}

TEST_F(Daylight, TheGlowOfTheSkyFollowsAnAnimatedSun) {
    script(VIEW_OF_THE_SKY);
    script("r.bg_texmap = TamrixSky(); animate on at time 10 sun.rotation = eulerAngles 0 -35 0");
    EXPECT_GT(rightOfMiddle(render()), 2.f);
    request.time = 10 * 160;
    EXPECT_LT(rightOfMiddle(render()), -2.f);
}

TEST_F(Daylight, ASunThatHasSetShinesFromTheHorizon) {
    const std::pair<const char*, Dir> cases[] = {{"sun = TamrixSun rotation:(eulerAngles 120 0 0)", -Dir::UNIT_Y},
                                                 {"sun.rotation = eulerAngles 180 0 0", Dir::UNIT_X}};
    for (const auto& [turn, expected] : cases) {
        render(turn);
        EXPECT_LT(length(engineScene().getSun().direction - expected), 1e-5f) << turn;
    }
}

TEST_F(Daylight, TheSunTakesItsTurbidityFromTheSkyInUse) {
    const std::pair<const char*, float> cases[] = {
        {"TamrixSun(); sky = TamrixSky turbidity:7", 2.5f},
        {"r.bg_texmap = Mix map2:sky", 7.f},
        {"r.bg_texmap.map2Enabled = false", 2.5f},
        {"r.bg_source = 0; environmentMap = sky", 7.f},
    };
    for (const auto& [change, expected] : cases) {
        render(change);
        EXPECT_EQ(engineScene().getSun().turbidity, expected) << change;
    }
}

TEST_F(Daylight, ASecondSunIsReportedAndIgnoredUnlessItIsOff) {
    script(SUNLIT_FLOOR);
    EXPECT_NEAR(render("second = TamrixSun name:\"Moon\" on:false").center().g, 0.5f, 0.005f);
    EXPECT_THAT(reports(), IsEmpty());
    EXPECT_NEAR(render("second.on = true").center().g, 0.5f, 0.005f);
    EXPECT_THAT(reports(),
                ElementsAre(isError(12, "Duplicate active sun found, it will be ignored.\nOffending object: Moon")));
}

TEST_F(Daylight, TheButtonPutsASkyIntoTheBackgroundThatIsInUse) {
    script(VIEW_OF_THE_SKY);
    for (const char* source : {"r.bg_source = 1; r.bg_texmapUseMain = false", "r.bg_source = 0"}) {
        EXPECT_EQ(render(source).mean().b, 0.f) << source;
        closeRender();
        {
            const Rollouts ui(node(u"Sun"));
            ui.control(ADD_SKY).click();
            EXPECT_FALSE(ui.control(u"Environment map added").isEnabled());
        }
        const Rgb sky = render().mean();
        EXPECT_GT(sky.b, sky.r) << source;
    }
    EXPECT_EQ(ip->GetEnvironmentMap()->GetName(), u"Skylight environment");
}

TEST_F(Daylight, TheButtonAsksBeforeItReplacesAMap) {
    script("TamrixSun name:\"Sun\"; r.bg_texmap = Checker name:\"Tiles\"");
    const Rollouts ui(node(u"Sun"));
    WindowsStandin::ScriptedUser user;
    for (const auto& [answer, name] : {std::pair(IDNO, u"Tiles"), std::pair(IDYES, u"Skylight environment")}) {
        user.willPress(answer);
        ui.control(ADD_SKY).click();
        EXPECT_EQ(settings().getTexmap(RendererParam::BG_TEXMAP)->GetName(), name);
    }
    EXPECT_EQ(user.messageBoxes().at(0).text,
              u"Really replace map 'Tiles' (Checker) in Tamrix Environment rollout with new TamrixSky?");
}

} // namespace
} // namespace Testing
