#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/colortex/colortex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/viewporttextures.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = ColorTexParam;

class ColorMap : public RenderTest {
protected:
    ColorTex& make(const std::string& parameters) {
        script("environmentMap = TamrixColor " + parameters);
        auto& map = static_cast<ColorTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }
};

TEST_F(ColorMap, EachMethodGivesItsLinearColour) {
    const std::pair<const char*, Rgb> cases[] = {
        {"color:(color 127.5 127.5 127.5)", Rgb(0.5f)},
        {"color:(color 127.5 127.5 127.5) inputIsLinear:off", Rgb(0.217638f)},
        {"method:1 colorHdr:[-2,0,3] inputIsLinear:off", {-4.594794f, 0.f, 11.21158f}},
        {"method:3", Rgb::WHITE},
        {"method:3 hexColor:\"#FF8000\"", {1.f, 0.21952f, 0.f}},
        {"method:3 hexColor:\" 00 80\tff \"", {0.f, 0.21952f, 1.f}},
        {"method:3 hexColor:\"0f0\"", {1.f, 0.f, 0.f}},
        {"method:3 hexColor:\"yellow\"", {1.f, 0.f, 0.f}},
    };
    for (const auto& [parameters, expected] : cases) {
        EXPECT_TRUE(isNear(make(parameters).getColor(), expected, 1e-4f)) << parameters;
    }
    const Rgb candle = make("method:2 temperature:2000 inputIsLinear:off").getColor();
    EXPECT_EQ(candle.r, 1.f);
    EXPECT_NEAR(candle.g, 0.25f, 0.03f);
}

TEST_F(ColorMap, MultiplierAndAlphaReachEvaluationClonesAndTheViewport) {
    ColorTex& map = make("color:(color 255 0 0) multiplier:3 alpha:0.5");
    auto* const clone = static_cast<Texmap*>(CloneRefHierarchy(&map));
    const TargetLock kept(clone);
    UvwContext context(0);
    EXPECT_EQ(clone->EvalColor(context), AColor(3.f, 0.f, 0.f, 0.5f));
    EXPECT_FLOAT_EQ(clone->EvalMono(context), 1.f);

    HostStandin::ViewportTextureHelper helper;
    EXPECT_THAT(HostStandin::findViewportTexture(map.GetActiveTexHandle(0, helper))->pixels,
                testing::ElementsAre(RGB(255, 0, 0)));
}

TEST_F(ColorMap, TheRolloutEnablesTheChosenInputAndPreviewsIt) {
    const Rollouts ui(make("colorHdr:[0.5,2,-1] multiplier:2"));
    const ParamID inputs[] = {Param::COLOR, Param::COLOR_HDR, Param::TEMPERATURE, Param::HEX_COLOR};
    for (const int method : {3, 2, 0, 1}) {
        ui.param(Param::METHOD, method).click();
        for (int input = 0; input < 4; ++input) {
            EXPECT_EQ(ui.param(inputs[input]).isEnabled(), input == method);
        }
        EXPECT_EQ(ui.param(Param::INPUT_IS_LINEAR).isEnabled(), method < 2);
    }
    EXPECT_TRUE(ui.control(u"sRGB 8bit values:\nR: 186, G: 255, B: 0").isVisible());

    // A script or an animation changes the inputs behind the rollout's back, and it follows.
    script("environmentMap.method = 3; environmentMap.hexColor = \"#FF8000\"");
    EXPECT_TRUE(ui.param(Param::HEX_COLOR).isEnabled());
    EXPECT_FALSE(ui.param(Param::COLOR_HDR).isEnabled());
    EXPECT_TRUE(ui.control(u"sRGB 8bit values:\nR: 255, G: 128, B: 0").isVisible());
}

} // namespace
} // namespace Testing
