#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/bumpconvertertex/bumpconvertertex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

using namespace Tamrix;

namespace Testing {
namespace {

class BumpConverter : public RenderTest {
protected:
    BumpConverter() { request.width = request.height = 32; }

    Texmap& make(const std::string& expression) {
        script("environmentMap = " + expression);
        Texmap& map = *ip->GetEnvironmentMap();
        Interval valid = FOREVER;
        map.Update(0, valid);
        return map;
    }
};

TEST_F(BumpConverter, GivesAProceduralMapReliefThatTurnsAMirrorAway) {
    script(R"(r.main_passLimit = 16
        Plane length:100 width:100 pos:[0,0,101] rotation:(eulerAngles 180 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
        m = TamrixMtl levelDiffuse:0 levelReflect:1 fresnelIor:999 mapamountBump:99
        checks = Checker soften:0.5
        checks.coords.U_Tiling = 10; checks.coords.V_Tiling = 10
        bump = TamrixBumpConverter input:checks strength:0
        m.texmapBump = bump
        sheet = Plane length:200 width:200 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:20))");
    EXPECT_NEAR(render().mean().g, 1.f, 0.02f);
    const float bumped = render("bump.strength = 100").mean().g;
    EXPECT_LT(bumped, 0.95f);
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveLastRender(folder + std::string("/bumpconverter-render.png"));
    }
    // The relief turned inside out turns the mirror as far.
    EXPECT_NEAR(render("bump.strength = -100").mean().g, bumped, 0.1f);
}

TEST_F(BumpConverter, PassesTheColourAndHasNoReliefOutsideTheRenderer) {
    UvwContext point(0);
    EXPECT_EQ(make("TamrixBumpConverter()").EvalColor(point), AColor(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(make("TamrixBumpConverter()").EvalNormalPerturb(point), Point3());
    Texmap& map = make("TamrixBumpConverter input:(TamrixColor color:(color 255 0 0) alpha:0.5)");
    EXPECT_EQ(map.EvalColor(point), AColor(1.f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(map.EvalNormalPerturb(point), Point3());

    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Blurring:").isVisible());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/bumpconvertertex.png"));
    }
}

} // namespace
} // namespace Testing
