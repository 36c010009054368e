#include "tamrixmax/maxapi/tamrixfp.h"
#include "tests/support/common/shell.h"
#include "tests/support/gui/pump.h"
#include "tests/support/render/rendertest.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/statistics.h>
#include <windows/paths.h>

#include <cstdint>
#include <cstring>

using namespace Tamrix;

namespace Testing {
namespace {

/// The script interface's functions for saved render states, settings, network jobs and versions.
class ScriptInterface : public RenderTest {
protected:
    std::string call(const std::string& function) { return script("TamrixRenderer.TamrixFp." + function); }
    std::int64_t passes() const { return core().getStatistics().getCounter(StatCounter::PASSES); }
    static FPStatus dispatch(const MCHAR* name, FPValue& result, FPParams* arguments) {
        const FunctionID id = getTamrixFp().FindFn(name);
        EXPECT_NE(id, FP_NO_FUNCTION) << MSTR(name).ToUTF8();
        return getTamrixFp()._dispatch_fn(id, 0, result, arguments);
    }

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

TEST_F(ScriptInterface, AnExportRendersNothingAndLeavesTheLastPicture) {
    // The export prepares a render of the host's output size.
    ip->SetRendWidth(request.width);
    ip->SetRendHeight(request.height);
    render(BALL);
    const Rgb picture = getChannel(BEAUTY_CHANNEL).center();
    ASSERT_GT(picture.r, 0.9f);
    const MSTR scene = scratchPath(u"ball.scn");
    EXPECT_EQ(call("exportScene \"" + scene.ToUTF8() + "\" false"), "0");
    EXPECT_EQ(passes(), 0);
    EXPECT_EQ(getChannel(BEAUTY_CHANNEL).center(), picture);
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

// 3ds Max passes no argument list to a function that takes no arguments.
TEST_F(ScriptInterface, ArgumentsAreReadOnlyWhereAFunctionHasThem) {
    for (const MCHAR* name : {u"getSlaveFrame", u"getRenderType", u"reparseInteractive", u"getVersionNumber",
                              u"getVersionMajorNumber", u"getSlaveCamera", u"getVersionString"}) {
        FPValue result;
        EXPECT_EQ(dispatch(name, result, nullptr), FPS_OK) << MSTR(name).ToUTF8();
    }
    FPValue result;
    ASSERT_EQ(dispatch(u"reparseInteractive", result, nullptr), FPS_OK);
    EXPECT_EQ(result.i, 2) << "no render is running";

    // A function with arguments that is given none, or too few, reads past the end of the list.
    FPParams one{FPValue(TYPE_INT, 0)};
    EXPECT_THROW(dispatch(u"showVfb", result, nullptr), MaxSDK::Util::OutOfRangeException);
    EXPECT_THROW(dispatch(u"getVfbContent", result, &one), MaxSDK::Util::OutOfRangeException);
}

// The host keeps the pointer that a text result is, and reads the text after the call.
TEST_F(ScriptInterface, ATextAnsweredStaysUntilTheSameFunctionIsCalledAgain) {
    const std::vector<const MCHAR*> names = {u"getTamrixVersion", u"getSlaveCamera", u"getSceneFilename",
                                             u"getVersionString", u"getVersionBuildType"};
    std::vector<FPValue> results(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(dispatch(names[i], results[i], nullptr), FPS_OK);
        ASSERT_EQ(results[i].type, TYPE_STRING);
        ASSERT_NE(results[i].s, nullptr);
    }
    // Memory that was given back is soon handed out again, and written over.
    std::vector<String> others;
    for (int i = 1; i < 200; ++i) {
        others.push_back(String(u'x', i));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = MSTR(names[i]).ToUTF8();
        const std::string answered = "\"" + MSTR(results[i].s).ToUTF8() + "\"";
        EXPECT_EQ(answered, call(name + "()")) << name;
    }
}

// Callers bound to the C++ interface find each function in its slot of the table.
TEST_F(ScriptInterface, TheInterfaceDeclaresItsFunctionsInItsPublishedOrder) {
    // An Itanium pointer to a virtual function holds one more than the byte offset of its slot.
    const auto slot = [](const auto function) {
        std::uintptr_t raw = 0;
        std::memcpy(&raw, &function, sizeof(raw));
        EXPECT_EQ(raw % sizeof(void*), 1u) << "a virtual function";
        return std::ptrdiff_t((raw - 1) / sizeof(void*));
    };
    const std::vector<std::ptrdiff_t> slots = {
        slot(&TamrixFp::showVfb),
        slot(&TamrixFp::resumeRender),
        slot(&TamrixFp::loadAndResume),
        slot(&TamrixFp::dumpVfb),
        slot(&TamrixFp::setDisplayedChannel),
        slot(&TamrixFp::getVfbContent),
        slot(&TamrixFp::resetSettings),
        slot(&TamrixFp::exportScene),
        slot(&TamrixFp::getTamrixVersion),
        slot(&TamrixFp::getStatistic),
        slot(&TamrixFp::getSlaveFrame),
        slot(&TamrixFp::getSlaveCamera),
        slot(&TamrixFp::getSlaveRegion),
        slot(&TamrixFp::getSlaveImageSize),
        slot(&TamrixFp::getSceneFilename),
        slot(&TamrixFp::getBlackbodyColor),
        slot(&TamrixFp::loadDrIpFile),
        slot(&TamrixFp::startInteractive),
        slot(&TamrixFp::startInteractiveDocked),
        slot(&TamrixFp::stopRender),
        slot(&TamrixFp::showLightMixSetupDialog),
        slot(&TamrixFp::showListerDialog),
        slot(&TamrixFp::getRenderType),
        slot(&TamrixFp::reparseInteractive),
        slot(&TamrixFp::saveAllElements),
        slot(&TamrixFp::getVersionNumber),
        slot(&TamrixFp::getVersionString),
        slot(&TamrixFp::getVersionMajorNumber),
        slot(&TamrixFp::getVersionMinorNumber),
        slot(&TamrixFp::getVersionBuildType),
    };
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], slots[0] + std::ptrdiff_t(i)) << "function " << i;
    }
}

} // namespace
} // namespace Testing
