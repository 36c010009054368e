#include "tests/render/lights/floortest.h"

using testing::IsEmpty;

namespace Testing {
namespace {

using HiddenLights = FloorTest;

TEST_F(HiddenLights, AHiddenLightShinesOnlyWhenTheSettingSaysSo) {
    script(R"(
        TamrixLight name:"Shown" shape:2 width:50 intensity:10 pos:[0,0,100]
        hidden = TamrixLight name:"Hidden" shape:2 width:50 intensity:30 pos:[0,0,100]
        hidden.isHidden = true)");
    // A disk of radius r at a height h gives a white floor r^2 / (r^2 + h^2) of its radiance: here 0.2.
    EXPECT_NEAR(brightness("r.lights_renderHidden = false"), 0.2f * 10.f, 0.1f);
    EXPECT_NEAR(brightness("r.lights_renderHidden = true"), 0.2f * 40.f, 0.4f);
    EXPECT_NEAR(brightness("ground.isHidden = true"), 0.f, 1e-6f) << "the setting reveals lights only";
    EXPECT_THAT(reports(), IsEmpty());
}

} // namespace
} // namespace Testing
