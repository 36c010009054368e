#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/tonemapcontroltex/tonemapcontroltex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

using namespace Tamrix;

namespace Testing {
namespace {

class TonemapControl : public RenderTest {
protected:
    TonemapControlTex& make(const std::string& parameters) {
        script("environmentMap = TamrixTonemapControl " + (parameters.empty() ? "()" : parameters));
        auto& map = static_cast<TonemapControlTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }
};

TEST_F(TonemapControl, AMapShieldedFromExposureKeepsItsColourAtAnotherExposure) {
    script(R"(tc = TamrixTonemapControl inputTexmap:(TamrixColor color:(color 51 51 51))
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:tc
        Plane length:200 width:200 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    EXPECT_NEAR(render().center().g, 0.2f, 1e-3f);
    EXPECT_NEAR(render("r.camera_exposureEv = 2").center().g, 0.8f, 1e-3f);
    EXPECT_NEAR(render("tc.exposureAffected = off").center().g, 0.2f, 1e-3f);
    EXPECT_NEAR(render("r.camera_exposureEv = -1").center().g, 0.2f, 1e-3f);
    EXPECT_NEAR(render("tc.exposureAffected = on").center().g, 0.1f, 1e-3f);
}

TEST_F(TonemapControl, KeepsTheTickedStagesAndPassesItsInputOpaque) {
    const std::pair<std::string, int> cases[] = {
        {"", 0x3FF},
        {"exposureAffected:off", 0x3FE},
        {"lutAffected:off", 0x3BF},
        {"toneMappingAffected:off", 0x141},
        {"exposureAffected:off lutAffected:off toneMappingAffected:off", 0x100},
    };
    for (const auto& [parameters, mask] : cases) {
        EXPECT_EQ(make(parameters).getKeptStages(), Flags<PostStage>(mask)) << parameters;
    }
    UvwContext point(0);
    EXPECT_EQ(make("").EvalColor(point), AColor(0.f, 0.f, 0.f, 0.f));
    TonemapControlTex& map = make("exposureAffected:off inputTexmap:(TamrixColor color:(color 255 0 0) alpha:0.2)");
    EXPECT_EQ(map.EvalColor(point), AColor(1.f, 0.f, 0.f, 1.f));
    EXPECT_NEAR(map.EvalMono(point), 1.f / 3.f, 1e-6f);

    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Affect by Tamrix VFB postprocessing").isVisible());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/tonemapcontroltex.png"));
    }
}

} // namespace
} // namespace Testing
