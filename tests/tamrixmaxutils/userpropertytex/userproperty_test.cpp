#include "tamrixmaxshared/contract/userpropertytex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

using namespace Tamrix;

namespace Testing {
namespace {

class UserProperty : public RenderTest {};

TEST_F(UserProperty, ColoursTwoNodesByTheirPropertiesAndOthersByTheDefault) {
    request.width = 48;
    request.height = 16;
    script(R"(up = TamrixUserProperty()
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:up
        left = Plane length:60 width:60 pos:[-60,0,0] material:m
        middle = Plane length:60 width:60 pos:[0,0,0] material:m
        right = Plane length:60 width:60 pos:[60,0,0] material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    // Scripts give "name" to the map itself.
    script("environmentMap = up");
    ip->GetEnvironmentMap()->GetParamBlock(0)->SetValue(UserPropertyTexParam::NAME, 0, u" Tint ");
    node(u"Plane001").SetUserPropBuffer(u"tint = 0.2 0.4 0.6");
    node(u"Plane003").SetUserPropBuffer(u"other = 1\r\ntint=0, 1, 0");
    const Picture picture = render();
    EXPECT_TRUE(isNear(picture.at(8, 8), Rgb(0.2f, 0.4f, 0.6f), 0.01f));
    EXPECT_TRUE(isNear(picture.at(24, 8), Rgb(1.f, 0.f, 0.f), 0.01f));
    EXPECT_TRUE(isNear(picture.at(40, 8), Rgb(0.f, 1.f, 0.f), 0.01f));

    // Outside the renderer only the defaults show.
    script("up.defaultMono = 0.5");
    Texmap& map = *ip->GetEnvironmentMap();
    Interval valid = FOREVER;
    map.Update(0, valid);
    UvwContext point(0);
    EXPECT_EQ(map.EvalColor(point), AColor(1.f, 0.f, 0.f, 1.f));
    EXPECT_NEAR(map.EvalMono(point), 0.5f, 1e-6f);

    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"name = monovalue").isVisible());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/userpropertytex.png"));
    }
}

} // namespace
} // namespace Testing
