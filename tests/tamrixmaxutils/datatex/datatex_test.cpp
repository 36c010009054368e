#include "tamrixmaxshared/contract/datatex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>

using namespace Tamrix;

namespace Testing {
namespace {

class DataMap : public RenderTest {};

TEST_F(DataMap, ShowsTheSideThatARenderHitsAndIsBlackElsewhere) {
    request.width = request.height = 8;
    script(R"(d = TamrixData mode:15
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:d
        sheet = Plane length:200 width:200 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90)
        environmentMap = d)");
    EXPECT_EQ(render().center(), Rgb::BLACK);
    EXPECT_TRUE(isNear(render("d.mode = 11").center(), Rgb(0.5f, 0.5f, 1.f), 1e-3f));

    Texmap& map = *ip->GetEnvironmentMap();
    UvwContext point(0);
    EXPECT_EQ(map.EvalColor(point), AColor(0.f, 0.f, 0.f, 1.f));

    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Mostly just debugging stuff").isVisible());
    EXPECT_EQ(ui.param(DataTexParam::MODE).text(), MSTR(u"Shading normal"));
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/datatex.png"));
    }
}

} // namespace
} // namespace Testing
