#include "tamrixlib/io/standardpaths.h"
#include "tamrixmax/maxapi/tamrixfptest.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/interactive/interactivetest.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <engine/statistics.h>
#include <host/interface.h>
#include <windows/paths.h>

#include <filesystem>

using namespace Tamrix;

namespace Testing {
namespace {

class TestInterface : public InteractiveTest {
protected:
    void SetUp() override {
        InteractiveTest::SetUp();
        script(R"(
            e = TGeometry_ZDepth elementName:"Depth"; (maxOps.getCurRenderElementMgr()).addRenderElement e
            Sphere radius:30
            viewport.setCamera (Freecamera pos:[0,0,150]))");
        settings().set(Prop::PASS_LIMIT, 5);
        settings().set(Prop::RENDER_STAMP, u"ours");
    }

    std::int64_t passes() const { return core().getStatistics().getCounter(StatCounter::PASSES); }

    /// What the operations change and must put back.
    void expectSettingsRestored() {
        EXPECT_EQ(settings().getInt(Prop::PASS_LIMIT), 5);
        EXPECT_EQ(settings().getInt(Prop::TIME_LIMIT), 0);
        EXPECT_EQ(settings().getString(Prop::STATISTICS_FILE), u"");
        EXPECT_EQ(settings().getString(Prop::RENDER_STAMP), u"ours");
        EXPECT_EQ(settings().getString(Prop::SCENE_EXPORT_PATH), u"");
        EXPECT_FALSE(settings().getBool(Prop::DR_ENABLE));
    }
};

TEST_F(TestInterface, ARenderForTestHasItsLimitsAndGivesEachChannelAsItIsAndFinished) {
    EXPECT_EQ(script("TamrixRenderer.TamrixFpTest.dummy()"), "undefined") << "it does nothing";
    FPValue result;
    EXPECT_EQ(getTamrixTestFp()._dispatch_fn(1, 0, result, nullptr), FPS_NO_SUCH_FUNCTION);

    const MSTR scene = scratchPath(u"test scene.max");
    ASSERT_TRUE(ip->SaveToFile(scene));
    int width = 0;
    int height = 0;
    const Stack<ChannelImage> channels = getTamrixTestFp().renderForTest(0.1f, 0, u"", width, height);
    EXPECT_EQ(passes(), 1) << "a tenth of five passes is still one";
    const IFrameBuffer& frameBuffer = core().getFrameBuffer();
    EXPECT_EQ(Pixel(width, height), frameBuffer.getSize());
    ASSERT_EQ(channels.size(), 6);
    EXPECT_EQ(channels[4].name, frameBuffer.getChannelName(0));
    EXPECT_EQ(channels[5].name, frameBuffer.getChannelName(0));
    EXPECT_EQ(channels[0].image.size(), frameBuffer.getSize());

    const std::string sceneFile = WindowsStandin::realPath(scene.data());
    EXPECT_TRUE(std::filesystem::exists(sceneFile.substr(0, sceneFile.rfind('/')) + "/stats.xml"));
    expectSettingsRestored();
    EXPECT_EQ(settings().get(Prop::DR_SLAVE_ADDRESSES).asStringArray(), Stack<String>{String()})
        << "one empty address, which is kept";
}

TEST_F(TestInterface, AnUnsavedScenesStatisticsGoToTheTemporaryFolder) {
    const Expected<Io::Path> temporary = Io::StandardPaths::temporary();
    ASSERT_TRUE(temporary);
    const std::string statistics = WindowsStandin::realPath((*temporary / u"stats.xml").genericStr().cStr());
    std::filesystem::remove(statistics);
    int width = 0;
    int height = 0;
    EXPECT_EQ(getTamrixTestFp().renderForTest(1.f, 0, u"", width, height).size(), 6);
    EXPECT_TRUE(std::filesystem::exists(statistics));
    expectSettingsRestored();
}

TEST_F(TestInterface, ARenderForStatisticsWritesThemIntoTheFolder) {
    const MSTR file = scratchPath(u"stats.xml");
    const std::string statistics = WindowsStandin::realPath(file.data());
    const String folder(file.data());
    EXPECT_TRUE(getTamrixTestFp().renderForStats(0.1f, 0, Io::Path(folder).parentDirectory()));
    EXPECT_EQ(passes(), 1) << "the scene is exported, and rendered too";
    EXPECT_TRUE(std::filesystem::exists(statistics));
    EXPECT_TRUE(std::filesystem::exists(statistics.substr(0, statistics.rfind('/')) + "/export.scn"));
    expectSettingsRestored();
}

} // namespace
} // namespace Testing
