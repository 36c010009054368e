#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/contract/fractaltex.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/fractaltex/fractaltex.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/classdesc.h>
#include <host/material.h>
#include <host/viewporttextures.h>

#include <cstdlib>
#include <filesystem>

using namespace Tamrix;

namespace Testing {
namespace {

// Only developers are offered the map, which the library decides once per process: the suite is a developer's unless
// its environment says otherwise, as the registry's test has its own process say.
// It is set before any other part of the program starts, since the plug-ins are loaded while the program starts.
bool asDeveloper = false;
[[gnu::constructor(101)]] void becomeDeveloper() {
    asDeveloper = setenv("TAMRIX_DEVELOPER", "1", 0) == 0;
}

class FractalMap : public RenderTest {
protected:
    FractalTex& make(const std::string& expression) {
        script("environmentMap = " + expression);
        Texmap& map = *ip->GetEnvironmentMap();
        Interval valid = FOREVER;
        map.Update(0, valid);
        return static_cast<FractalTex&>(map);
    }
};

class FractalRegistry : public RenderTest {};

bool isOffered() {
    return ClassDirectory::GetInstance().FindClass(TEXMAP_CLASS_ID, FRACTAL_TEX_CLASS_ID) != nullptr;
}

TEST_F(FractalRegistry, OnlyDevelopersAreOfferedIt) {
    ASSERT_TRUE(asDeveloper);
    EXPECT_EQ(isOffered(), Utils::isDevelopmentEnviro());
    if (Utils::isDevelopmentEnviro()) {
        // And the same test in a process of its own outside developer mode.
        const CommandResult run =
            runCommand("TAMRIX_DEVELOPER=0 " + shellWord(std::filesystem::read_symlink("/proc/self/exe")) +
                       " --gtest_filter=FractalRegistry.OnlyDevelopersAreOfferedIt --gtest_brief=1 2>&1");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("PASSED  ] 1 test"), std::string::npos) << run.output;
    }
}

TEST_F(FractalMap, PointsOfKnownOrbitsGetTheirShare) {
    FractalTex& mandelbrot = make("TamrixFractal2D()");
    EXPECT_EQ(mandelbrot.evalFractal(0.5f, 0.5f), 1.f) << "the middle of the cardioid";
    EXPECT_EQ(mandelbrot.evalFractal(0.25f, 0.5f), 1.f) << "the bulb of period 2";
    EXPECT_EQ(mandelbrot.evalFractal(1.f, 1.f), 0.f) << "the first step escapes";
    const float edge = mandelbrot.evalFractal(0.35f, 0.67f);
    EXPECT_GT(edge, 0.f);
    EXPECT_LT(edge, 1.f);

    // Near two the fast path is taken; further away the general power agrees with it where both are exact.
    FractalTex& general = make("TamrixFractal2D power:2.01");
    EXPECT_EQ(general.evalFractal(1.f, 1.f), 0.f);
    EXPECT_GT(general.evalFractal(0.5f, 0.5f), 0.99f);
    EXPECT_EQ(make("TamrixFractal2D power:2.0005").evalFractal(0.25f, 0.5f), 1.f);

    FractalTex& once = make("TamrixFractal2D iterations:1");
    for (const float u : {0.1f, 0.3f, 0.5f, 0.9f}) {
        const float value = once.evalFractal(u, 0.4f);
        EXPECT_TRUE(value == 0.f || value == 1.f) << u;
    }

    // A Julia set ignores the power; no value lies outside 0 to 1.
    EXPECT_EQ(make("TamrixFractal2D type:2 power:5").evalFractal(0.3f, 0.6f),
              make("TamrixFractal2D type:2").evalFractal(0.3f, 0.6f));
    for (const int type : {0, 1, 2}) {
        FractalTex& map = make("TamrixFractal2D power:3 type:" + std::to_string(type));
        for (float u = 0.f; u <= 1.f; u += 0.125f) {
            const float value = map.evalFractal(u, 1.f - u * 0.5f);
            EXPECT_TRUE(value >= 0.f && value <= 1.f) << type << " at " << u;
        }
    }
}

TEST_F(FractalMap, TheHostEvaluatesItsCoordinatesAndTheSwatchIsFine) {
    FractalTex& map = make("TamrixFractal2D()");
    UvwContext point(0);
    point.uvws = {Pos(0.5f, 0.5f, 0.f)};
    EXPECT_EQ(map.EvalColor(point), AColor(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(map.EvalMono(point), 1.f);
    point.doMaps = FALSE;
    EXPECT_EQ(map.EvalColor(point), AColor(0.f, 0.f, 0.f, 1.f));

    HostStandin::ViewportTextureHelper helper(64);
    Interval valid;
    BITMAPINFO* const swatch = map.GetVPDisplayDIB(0, helper, valid);
    ASSERT_NE(swatch, nullptr);
    TexHandle* const handle = helper.MakeHandle(swatch);
    const HostStandin::ViewportTexture& texture = *HostStandin::findViewportTexture(handle->GetHandle());
    EXPECT_EQ(texture.width, 1024) << "never coarser, whatever is asked for";
    // The middle of the cardioid is white.
    EXPECT_EQ(texture.pixels[512 * 1024 + 512], RGB(255, 255, 255));
    EXPECT_EQ(valid, FOREVER);
    handle->DeleteThis();

    const Rollouts ui(map);
    EXPECT_TRUE(ui.control(u"Mandelrect").isVisible());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/fractaltex.png"));
    }
}

} // namespace
} // namespace Testing
