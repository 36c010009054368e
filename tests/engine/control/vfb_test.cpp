#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tests/support/engine/enginetest.h"

#include <engine/propertyids.h>
#include <engine/statistics.h>
#include <engine/wxvfb.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// The engine's window without a display: what it would show, and the history that it keeps.
class Vfb : public EngineTest {
protected:
    Vfb() {
        Io::removeDirRecursive(WxVfb::getHistoryFolder());
        frameBuffer.setSize(Pixel(24, 16));
        scene.setCamera(camera);
        addSquare(diffuseMtl(0.8f));
        addBall(lightMtl(50.f), placed(Pos(0.f, 0.f, 1.f), 0.1f));
    }

    WxVfb& vfb() const { return dynamic_cast<WxVfb&>(core->getVfb()); }

    void renderPasses(const int passes) {
        settings->set(Prop::PASS_LIMIT, passes);
        core->beginRender();
        core->render();
        core->endRender();
    }
};

TEST_F(Vfb, TheTitleFillsInItsSequences) {
    renderPasses(3);
    const struct {
        const char16_t* pattern;
        const char16_t* shown;
    } cases[] = {
        {u"Tamrix", u"Tamrix"},
        {u"%w x %h", u"24 x 16"},
        {u"%p passes of %c", u"3 passes of RGB"},
        {u"100%% %q%", u"100% %q%"},
    };
    for (const auto& [pattern, shown] : cases) {
        settings->set(Prop::VFB_TITLE, String(pattern));
        EXPECT_EQ(vfb().getTitle(), String(shown)) << String(pattern).toUtf8().cStr();
    }
    settings->set(Prop::VFB_TITLE, String(u"%t s"));
    EXPECT_TRUE(vfb().getTitle().endsWith(u" s"));
    EXPECT_NE(vfb().getTitle(), String(u"%t s"));

    settings->set(Prop::VFB_STATUS, String(u"Rendering the last frame"));
    EXPECT_EQ(vfb().getStatusText(), String(u"Rendering the last frame"));
}

TEST_F(Vfb, FinishedRendersGoIntoTheHistoryWithinItsSize) {
    renderPasses(1);
    EXPECT_TRUE(vfb().getHistory().isEmpty()) << "off by default";

    settings->set(Prop::VFB_HISTORY_AUTOSAVE, true);
    settings->set(Prop::INTERACTIVE, true);
    settings->set(Prop::INTERACTIVE_PASS_LIMIT, 1);
    renderPasses(1);
    EXPECT_TRUE(vfb().getHistory().isEmpty()) << "not the restarts of an interactive render";
    settings->set(Prop::INTERACTIVE, false);

    for (int render = 0; render < 3; ++render) {
        renderPasses(1);
    }
    ASSERT_EQ(vfb().getHistory().size(), 3);
    Stack<Io::Path> kept = vfb().getHistory();

    // Each state is larger than a megabyte, so only the newest fits.
    frameBuffer.setSize(Pixel(1024, 1024));
    settings->set(Prop::VFB_HISTORY_MAX_SIZE, 1);
    renderPasses(1);
    const Stack<Io::Path> history = vfb().getHistory();
    ASSERT_EQ(history.size(), 1);
    EXPECT_GT(Io::fileSize(history[0]), 1024 * 1024);
    EXPECT_FALSE(kept.contains(history[0]));
}

TEST_F(Vfb, AHistoryThatCannotBeWrittenIsReported) {
    // A file where the folder should be.
    const Io::Path folder = WxVfb::getHistoryFolder();
    Io::createDirs(folder.parentDirectory());
    Io::writeTextFile(folder, u"in the way", Io::TextEncoding::UTF8, {});
    settings->set(Prop::VFB_HISTORY_AUTOSAVE, true);
    log->take();
    renderPasses(1);
    const std::vector<std::string> heard = log->take();
    EXPECT_TRUE(std::ranges::any_of(heard, [](const std::string& text) {
        return text.find("The render was not added to the history") != std::string::npos;
    })) << testing::PrintToString(heard);
    Io::removeFile(folder);
}

TEST_F(Vfb, TheTabStateIsReadBackFromItsTextAndDamagedTextIsRefused) {
    const VfbTabState state{1, 0, 1, 1};
    VfbTabState read;
    ASSERT_TRUE(fromStr(toStr(state), read));
    EXPECT_EQ(read, state);
    for (const char16_t* damaged : {u"", u"1 1 0", u"1 2 0 0", u"1 1 0 -1", u"a b c d"}) {
        VfbTabState untouched;
        EXPECT_FALSE(fromStr(String(damaged), untouched)) << String(damaged).toUtf8().cStr();
        EXPECT_EQ(untouched, VfbTabState());
    }
}

} // namespace
} // namespace Testing
