#include "tests/support/interactive/interactivetest.h"

#include <engine/sun.h>

namespace Testing {
namespace {

using InteractiveDaylight = InteractiveTest;

TEST_F(InteractiveDaylight, TheSkyFollowsASunThatComesTurnsAndGoes) {
    const auto rightOfMiddle = [](const Picture& picture) { return picture.centroid().x - 16.f; };
    start("r.bg_texmap = TamrixSky(); viewport.setCamera (Freecamera fov:100 rotation:(eulerAngles 180 0 0))");

    EXPECT_GT(rightOfMiddle(edit("sun = TamrixSun rotation:(eulerAngles 0 35 0) visibleDirectly:false")), 2.f);
    EXPECT_LT(rightOfMiddle(edit("sun.rotation = eulerAngles 0 -35 0")), -2.f);
    edit("r.bg_texmap.turbidity = 5");
    EXPECT_EQ(engineScene().getSun().turbidity, 5.f);
    EXPECT_NEAR(rightOfMiddle(edit("delete sun")), 0.f, 0.1f);
}

} // namespace
} // namespace Testing
