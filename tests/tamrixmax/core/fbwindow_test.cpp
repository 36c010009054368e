#include "tamrixlib/thread/thread.h"
#include "tamrixmax/fbwindows/maxfbcallbacks.h"
#include "tamrixmax/fbwindows/maxfbwindow.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/gui/pump.h"
#include "tests/support/render/rendertest.h"

#include <host/bitmapdisplay.h>
#include <windows/environment.h>

#include <thread>

using namespace Tamrix;

namespace Testing {
namespace {

class FbWindow : public RenderTest {
protected:
    static Abstract::FbWindow& window() { return TamrixMax::getActive()->getFbWindow(); }

    static OwnedBitmap newBitmap() {
        BitmapInfo info;
        info.SetType(BMM_FLOAT_RGBA_32);
        info.SetWidth(32);
        info.SetHeight(32);
        return OwnedBitmap(TheManager->Create(&info));
    }
};

TEST_F(FbWindow, OpensOnlyWhenWantedAndAlwaysFillsTheBitmap) {
    ip->SetQuietMode(FALSE);
    const struct {
        VfbType type;
        bool hostShowsFrames;
        bool opens;
    } cases[] = {{VfbType::NATIVE, true, true},
                 {VfbType::NONE, true, false},
                 {VfbType::NATIVE, false, false},
                 {VfbType::WX, true, true}};
    for (const auto& [type, hostShowsFrames, opens] : cases) {
        settings().set(Prop::VFB_TYPE, int(type));
        ip->SetRendShowVFB(hostShowsFrames);
        EXPECT_NEAR(render("r.bg_color = color 51 51 51").mean().g, 0.2f, 1e-3f);
        EXPECT_EQ(HostStandin::displayOf(*ip->GetLastRenderedImage()) != nullptr, opens) << int(type);
    }
}

TEST_F(FbWindow, FollowsTheExposureAfterTheRender) {
    render("r.bg_color = color 51 51 51");
    script("r.camera_exposureEv = 1");
    pumpPending();
    EXPECT_NEAR(pictureOf(*ip->GetLastRenderedImage()).mean().g, 0.4f, 1e-3f);
}

TEST_F(FbWindow, UpdatesThatOutrunItsRefreshesLeaveTheMessageLoopItsTurn) {
    struct SlowWindow final : Abstract::FbWindow {
        VfbType getType() const override { return VfbType::NATIVE; }
        void renderStarted(::Bitmap*) override {}
        void renderFinished() override {}
        bool show(bool) override { return true; }
        std::int64_t lastRefreshTime() const override { return 0; }
        void settingsChanged() override {}

        void refresh(bool) override {
            ++refreshes;
            if (outrun && refreshes < 100) {
                Utils::sleep(20);
                update();
            }
        }

        void update() {
            std::jthread([this] { callbacks->onUpdate(); });
        }

        const SharedPtr<MaxFbCallbacks> callbacks = makeShared<MaxFbCallbacks>(*this);
        int refreshes = 0;
        bool outrun = false;
    } slow;

    slow.update();
    slow.update();
    pumpPending();
    EXPECT_EQ(slow.refreshes, 1);

    slow.outrun = true;
    slow.update();
    EXPECT_TRUE(pumpUntil([&] { return slow.refreshes > 3; }));
    EXPECT_LT(slow.refreshes, 100);
}

TEST_F(FbWindow, ForgetsOnlyTheBitmapThatIsDeleted) {
    OwnedBitmap earlier = newBitmap();
    OwnedBitmap later = newBitmap();
    window().renderStarted(earlier.get());
    window().renderStarted(later.get());

    earlier.reset();
    EXPECT_TRUE(window().show(false));
    later.reset();
    EXPECT_FALSE(window().show(false));
    window().refresh(true);
}

TEST_F(FbWindow, WatchesTheImageThatItStartsWithAndLeavesNothingOnIt) {
    render();
    BitmapInfo unnamed;
    Bitmap& image = *ip->GetLastRenderedImage();
    script("r = undefined; renderers.current = TamrixRenderer()");
    EXPECT_NE(image.FindOutput(&unnamed), nullptr);

    image.RemoveOutput(image.FindOutput(&unnamed));
    EXPECT_EQ(image.FindOutput(&unnamed), nullptr);
    EXPECT_FALSE(window().show(false));
}

TEST_F(FbWindow, TakesNoImageOnASlave) {
    render();
    HostStandin::setNetServer(true);
    for (const auto& [mode, isSlave] : {std::pair(u" SlaveMode ", true), std::pair(u"slavemode", false)}) {
        SetEnvironmentVariableW(u"TamrixDrSlave", mode);
        script("renderers.current = TamrixRenderer()");
        EXPECT_EQ(window().show(false), !isSlave);
    }
    SetEnvironmentVariableW(u"TamrixDrSlave", nullptr);
}

} // namespace
} // namespace Testing
