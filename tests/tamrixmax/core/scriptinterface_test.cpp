#include "tamrixmax/maxapi/tamrixfp.h"
#include "tests/support/common/shell.h"
#include "tests/support/gui/pump.h"
#include "tests/support/render/rendertest.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/statistics.h>
#include <windows/paths.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// The script interface's functions for saved render states, settings, network jobs and versions.
class ScriptInterface : public RenderTest {
protected:
    std::string call(const std::string& function) { return script("TamrixRenderer.TamrixFp." + function); }
    std::int64_t passes() const { return core().getStatistics().getCounter(StatCounter::PASSES); }

    static constexpr const char* BALL = R"(
        r.bg_source = 1; r.bg_color = color 0 0 0
        Sphere radius:30 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 128 0))
        viewport.setCamera (Freecamera pos:[0,0,150]))";
};

TEST_F(ScriptInterface, ARenderIsDumpedAndResumedFromTheFileOrFromMemory) {
    render(BALL);
    ASSERT_EQ(passes(), 4);
    const MSTR state = scratchPath(u"dumped.txr");
    EXPECT_EQ(call("dumpVfb \"" + state.ToUTF8() + "\""), "0");
    const CommandResult read = runCommand("oiiotool --info " + shellWord(WindowsStandin::realPath(state.data())));
    EXPECT_EQ(read.status, 0) << read.output;
    takeReports();
    EXPECT_EQ(call("dumpVfb \"C:\\\\no such folder\\\\dumped.txr\""), "2");
    EXPECT_EQ(call("dumpVfb \"/dev/full\""), "2");
    EXPECT_THAT(
        takeReports(),
        testing::ElementsAre(testing::Field(&Report::text, testing::EndsWith("dumped.txr': The file cannot be found.")),
                             testing::Field(&Report::text, testing::EndsWith("/dev/full': No space left on device"))));

    core().getFrameBuffer().clear();
    script("r.main_passLimit = 6");
    EXPECT_EQ(call("loadAndResume \"" + state.ToUTF8() + "\""), "0") << "queued";
    EXPECT_TRUE(pumpUntil([&] { return passes() == 6 && !core().isRendering(); }))
        << "four passes of the file and two more";
    closeRender();

    script("r.main_passLimit = 8");
    EXPECT_EQ(call("resumeRender()"), "0");
    EXPECT_TRUE(pumpUntil([&] { return passes() == 8 && !core().isRendering(); })) << "from the frame buffer";
    EXPECT_GT(getChannel(BEAUTY_CHANNEL).center().r, 0.9f);
}

TEST_F(ScriptInterface, ResettingPutsTheSettingsBackToTheirDefaults) {
    script("r.main_passLimit = 777");
    EXPECT_EQ(call("resetSettings()"), "0");
    EXPECT_NE(script("r.main_passLimit"), "777");
    script("renderers.current = TamrixRenderer()");
    EXPECT_EQ(script("r.main_passLimit"), script("renderers.current.main_passLimit"));
}

TEST_F(ScriptInterface, OutsideANetworkJobTheJobsDataIsEmpty) {
    EXPECT_EQ(call("getSlaveCamera()"), "\"\"");
    EXPECT_EQ(call("getSceneFilename()"), "\"\"");
    EXPECT_EQ(script("(TamrixRenderer.TamrixFp.getSlaveRegion()).w"), "0");
}

TEST_F(ScriptInterface, VersionNumbersAgreeWithTheVersionText) {
    const std::string text = call("getVersionString()");
    const std::string major = call("getVersionMajorNumber()");
    const std::string minor = call("getVersionMinorNumber()");
    EXPECT_EQ(text.rfind("\"" + major + (minor == "0" ? ", build timestamp: " : " ("), 0), 0u) << text;
    EXPECT_GT(std::stoll(call("getVersionNumber()")), 0);
}

TEST_F(ScriptInterface, OnlyTheDescribedFunctionsAreCalled) {
    FPValue result;
    FPParams none;
    // Gaps between the ids, and beyond them.
    for (const FunctionID id : {104, 108, 120, 128, 199, 205}) {
        EXPECT_EQ(getTamrixFp()._dispatch_fn(id, 0, result, &none), FPS_NO_SUCH_FUNCTION) << id;
    }
    ASSERT_EQ(getTamrixFp()._dispatch_fn(202, 0, result, &none), FPS_OK);
    EXPECT_EQ(std::to_string(result.i), call("getVersionMajorNumber()"));
}

} // namespace
} // namespace Testing
