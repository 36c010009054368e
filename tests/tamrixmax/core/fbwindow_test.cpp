#include "tamrixmax/fbwindows/maxfbwindow.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/gui/pump.h"
#include "tests/support/render/rendertest.h"

#include <host/bitmapdisplay.h>
#include <windows/environment.h>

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
