#include "tamrixmaxutils/proxy/createdialog.h"
#include "tamrixmaxutils/proxy/rollout.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/hosttest.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include <engine/meshfile.h>
#include <host/animation.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/filedialogs.h>

#include <filesystem>

using namespace Tamrix;

namespace Testing {
namespace {

using Control = CreateProxyControl;

/// A box whose height changes from frame 0 to 10, a static sphere and a proxy "Prox" without a file.
constexpr const char* SCENE = R"(
    for name in #("Prox", "Tall", "Ball", "Spot") do (n = getNodeByName name; if n != undefined then delete n)
    t = Box name:"Tall" length:10 width:10 height:10
    animate on at time 10 t.height = 30
    Sphere name:"Ball" radius:5 segs:8
    Dummy name:"Spot"
    TProxy name:"Prox")";

class ProxyPicking : public ProxyTest {
protected:
    ProxyPicking() {
        script(SCENE);
        ui.emplace(node(u"Prox"));
        // While it is being created by the mouse, a proxy cannot be picked into yet.
        pickButton().click();
        EXPECT_FALSE(pickButton().isChecked());
        EXPECT_EQ(GetCOREInterface()->GetCurPickMode(), nullptr);
        proxyOf(node(u"Prox")).endCreation();
    }

    RolloutControl pickButton() const { return ui->control(u"Pick from scene..."); }

    /// Picks the node and saves its proxy to a new file, whose sample count it answers; 0 when there is none.
    int pickInto(const MCHAR* name, const MCHAR* fileName) {
        path = scratchPath(fileName);
        user.willPickFiles({path.str()});
        EXPECT_TRUE(pickButton().pick(node(name)));
        const Proxy& proxy = proxyOf(node(u"Prox"));
        return std::filesystem::exists(path.ToUTF8()) && proxy.isLoaded() ? proxy.getFile()->getSampleCount() : 0;
    }

    /// Answers the "Create Proxy" dialog.
    static std::function<void(HWND)> answer(const int mode, const int from = 0, const int to = 0) {
        return [=](const HWND dialog) {
            CheckDlgButton(dialog, Control::CURRENT_FRAME, BST_UNCHECKED);
            CheckDlgButton(dialog, mode, BST_CHECKED);
            if (mode == Control::CUSTOM_FRAME_RANGE) {
                RolloutControl(GetDlgItem(dialog, Control::TO_SPIN)).type(MSTR::FromUTF8(std::to_string(to)));
                RolloutControl(GetDlgItem(dialog, Control::FROM_SPIN)).type(MSTR::FromUTF8(std::to_string(from)));
            }
            SendMessageW(dialog, WM_COMMAND, Control::CREATE, 0);
        };
    }

    WindowsStandin::ScriptedUser user;
    std::optional<Rollouts> ui;
    MSTR path;
};

TEST_F(ProxyPicking, AStaticNodeBecomesAProxyOfTheCurrentFrameWithoutAsking) {
    script("sliderTime = 4");
    EXPECT_EQ(pickInto(u"Ball", u"ball.tgeo"), 1);
    ASSERT_EQ(user.fileDialogs().size(), 1);
    const FileDialogRequest request = user.fileDialogs()[0];
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::SAVE);
    EXPECT_EQ(request.title, u"Save as");
    EXPECT_EQ(request.filter, u"Tamrix Proxy (*.tgeo)|*.tgeo");
    EXPECT_TRUE(request.askBeforeOverwriting);
    EXPECT_EQ(proxyOf(node(u"Prox")).getOriginalObjectName(), String(u"Ball"));
    // Frame 4 is 640 ticks, which the file keeps as 133333 microseconds and which come back as 639 ticks.
    EXPECT_FLOAT_EQ(proxyOf(node(u"Prox")).GetParamBlock(0)->GetFloat(ProxyParam::ANIMATION_OFFSET), 639.f / 160.f);
    EXPECT_FALSE(pickButton().isChecked()) << "a pick ends the mode";
    EXPECT_EQ(GetCOREInterface()->GetCurPickMode(), nullptr);
}

TEST_F(ProxyPicking, AnAnimatedNodeAsksForItsFramesAndTheDialogRemembersTheChoice) {
    {
        const When dialog(u"Create Proxy", answer(Control::CUSTOM_FRAME_RANGE, 2, 6));
        EXPECT_EQ(pickInto(u"Tall", u"range.tgeo"), 5);
    }
    {
        // A first frame above the last drags the last one along.
        const When dialog(u"Create Proxy", answer(Control::CUSTOM_FRAME_RANGE, 9, 3));
        EXPECT_EQ(pickInto(u"Tall", u"dragged.tgeo"), 1);
    }
    {
        const When dialog(u"Create Proxy", answer(Control::ACTIVE_TIME_SEGMENT));
        const Interval range = GetCOREInterface()->GetAnimRange();
        EXPECT_EQ(pickInto(u"Tall", u"segment.tgeo"), (range.End() - range.Start()) / GetTicksPerFrame() + 1);
    }
    bool remembered = false;
    int shownFrom = -1;
    const When dialog(u"Create Proxy", [&](const HWND shown) {
        saveScreenshot(shown, newScratchFolder() + "/create-proxy.png");
        remembered = IsDlgButtonChecked(shown, Control::ACTIVE_TIME_SEGMENT) == BST_CHECKED &&
                     IsDlgButtonChecked(shown, Control::CURRENT_FRAME) != BST_CHECKED;
        ISpinnerControl* const from = GetISpinner(GetDlgItem(shown, Control::FROM_SPIN));
        shownFrom = from->GetIVal();
        ReleaseISpinner(from);
        SendMessageW(shown, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(pickInto(u"Tall", u"cancelled.tgeo"), 0);
    EXPECT_TRUE(remembered);
    EXPECT_EQ(shownFrom, 9);
    EXPECT_FALSE(std::filesystem::exists(path.ToUTF8())) << "a cancelled dialog writes nothing";
}

TEST_F(ProxyPicking, OnlyObjectsThatBecomeTrianglesAndAreNoProxiesCanBePicked) {
    user.willPickFiles({scratchPath(u"refused.tgeo").str()});
    EXPECT_FALSE(pickButton().pick(node(u"Spot")));
    EXPECT_FALSE(pickButton().pick(node(u"Prox")));
    EXPECT_TRUE(user.fileDialogs().empty());
    // The button takes picking off again.
    EXPECT_TRUE(pickButton().isChecked());
    pickButton().click();
    EXPECT_FALSE(pickButton().isChecked());
    EXPECT_EQ(GetCOREInterface()->GetCurPickMode(), nullptr);
    EXPECT_EQ(pickButton().tooltip(), u"Creates a new proxy from an object picked from the scene.");
    ui->screenshot(newScratchFolder() + "/proxy-pick.png", u"Tamrix Proxy");
}

TEST_F(ProxyPicking, ClosingTheRolloutEndsPicking) {
    pickButton().click();
    ASSERT_NE(GetCOREInterface()->GetCurPickMode(), nullptr);
    ui.reset();
    EXPECT_EQ(GetCOREInterface()->GetCurPickMode(), nullptr);
}

} // namespace
} // namespace Testing
