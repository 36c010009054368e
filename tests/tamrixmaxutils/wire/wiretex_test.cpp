#include "tamrixmaxshared/contract/wiretex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = WireTexParam;

class WireMap : public RenderTest {
protected:
    Texmap& make(const std::string& expression) {
        script("environmentMap = " + expression);
        Texmap& map = *ip->GetEnvironmentMap();
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }
};

TEST_F(WireMap, OutsideTheRendererOnlyTheBaseShowsAndNothingIsBumped) {
    // The host's own context has no engine point, so there are no edges to draw and none to bump.
    UvwContext point(0);
    Texmap& plain = make("TamrixWire baseColor:(color 51 102 153) edgeColor:(color 255 0 0) verticesOn:on");
    EXPECT_TRUE(isNear(toRgb(plain.EvalColor(point)), Rgb(0.2f, 0.4f, 0.6f), 1e-6f));
    EXPECT_EQ(plain.EvalColor(point).a, 1.f);
    EXPECT_FLOAT_EQ(plain.EvalMono(point), 0.4f);
    EXPECT_EQ(plain.EvalNormalPerturb(point), Point3());

    Texmap& mapped = make("TamrixWire baseMap:(TamrixColor color:(color 0 255 0))");
    EXPECT_EQ(mapped.EvalColor(point), AColor(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(mapped.EvalNormalPerturb(point), Point3());
    script("environmentMap.baseMapOn = off");
    EXPECT_EQ(make("environmentMap").EvalColor(point), AColor(0.5f, 0.5f, 0.5f, 1.f));
}

TEST_F(WireMap, AClonePointsAtItsBaseMapUntilItsFirstUpdate) {
    Texmap& map = make("TamrixWire baseMapOn:off baseMap:(TamrixColor color:(color 0 0 255))");
    auto* const clone = static_cast<Texmap*>(CloneRefHierarchy(&map));
    const TargetLock kept(clone);
    UvwContext point(0);
    Interval valid = FOREVER;
    clone->GetSubTexmap(0)->Update(0, valid);
    EXPECT_EQ(clone->EvalColor(point), AColor(0.f, 0.f, 1.f, 1.f));
    clone->Update(0, valid);
    EXPECT_EQ(clone->EvalColor(point), AColor(0.5f, 0.5f, 0.5f, 1.f));
}

TEST_F(WireMap, TheRolloutEnablesTheWidthsOfTheChosenMeasureAndWhatIsShown) {
    const Rollouts ui(make("TamrixWire()"));
    EXPECT_TRUE(ui.control(u"Base color:").isVisible());
    EXPECT_TRUE(ui.param(Param::EDGE_WIDTH_PIXELS).isEnabled());
    EXPECT_FALSE(ui.param(Param::EDGE_WIDTH_WORLD).isEnabled());
    EXPECT_FALSE(ui.param(Param::VERTEX_COLOR).isEnabled());
    EXPECT_FALSE(ui.param(Param::VERTEX_WIDTH_PIXELS).isEnabled());
    EXPECT_EQ(ui.param(Param::ALL_EDGES).tooltip(),
              u"Shows all edges, including the hidden triangle mesh edges in quad/ngon geometry.");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/wiretex.png"));
    }

    ui.param(Param::WIDTH_MODE, 1).click();
    ui.param(Param::VERTICES_ON).click();
    ui.param(Param::EDGES_ON).click();
    EXPECT_TRUE(ui.param(Param::VERTEX_WIDTH_WORLD).isEnabled());
    EXPECT_FALSE(ui.param(Param::VERTEX_WIDTH_PIXELS).isEnabled());
    EXPECT_TRUE(ui.param(Param::VERTEX_COLOR).isEnabled());
    EXPECT_FALSE(ui.param(Param::EDGE_COLOR).isEnabled());
    EXPECT_FALSE(ui.param(Param::ALL_EDGES).isEnabled());
    EXPECT_FALSE(ui.param(Param::EDGE_WIDTH_WORLD).isEnabled());
    // The widths grey their arrows and keep their fields.
    for (const ParamID width :
         {Param::EDGE_WIDTH_WORLD, Param::EDGE_WIDTH_PIXELS, Param::VERTEX_WIDTH_WORLD, Param::VERTEX_WIDTH_PIXELS}) {
        EXPECT_TRUE(ui.field(width).isEnabled()) << width;
    }
}

} // namespace
} // namespace Testing
