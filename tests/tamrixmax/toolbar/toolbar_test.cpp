#include "tamrixmax/core/environment.h"
#include "tamrixmax/toolbar/toolbar.h"
#include "tests/support/gui/user.h"
#include "tests/support/render/rendertest.h"

#include <host/hold.h>
#include <host/mainwindow.h>
#include <host/node.h>
#include <host/viewport.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/modules.h>

#include <gmock/gmock.h>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

int buttonOf(const ToolbarAction action) {
    return Toolbar::FIRST_BUTTON_ID + int(action);
}

class ToolbarTest : public RenderTest {
protected:
    ToolbarTest() { Toolbar::registerActions(handler); }
    ~ToolbarTest() override { MaxEnvironment::get().setRenderRunning(false); }

    /// The texts of the error dialogs that the click showed.
    std::vector<std::u16string> press(const ToolbarAction action) {
        const WindowsStandin::ScriptedUser user;
        EXPECT_TRUE(handler.handleMessage(WM_COMMAND, MAKEWPARAM(buttonOf(action), BN_CLICKED), 0));
        std::vector<std::u16string> texts;
        for (const auto& box : user.messageBoxes()) {
            EXPECT_EQ(box.caption, u"Tamrix Official Toolbar");
            texts.push_back(box.text);
        }
        return texts;
    }

    MessageHandler handler;
};

TEST_F(ToolbarTest, ButtonsComeInTheirOrderAndNameThemselves) {
    EXPECT_THAT(getToolbarButtonOrder(), ElementsAre(0, 1, 2, 3, 14, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12));
    const auto tooltipOf = [&](const int controlId) -> std::optional<std::u16string> {
        NMTTDISPINFOW info = {};
        info.hdr.code = TTN_GETDISPINFOW;
        info.hdr.idFrom = UINT_PTR(controlId);
        if (!handler.handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info))) {
            return std::nullopt;
        }
        return std::u16string(info.szText);
    };
    EXPECT_EQ(tooltipOf(buttonOf(ToolbarAction::ADD_LIGHT)), u"Add TamrixLight");
    EXPECT_EQ(tooltipOf(buttonOf(ToolbarAction::RUN_LISTER)), u"Run Tamrix Lister");
    EXPECT_EQ(tooltipOf(buttonOf(ToolbarAction::INTERACTIVE_IN_VIEWPORT)),
              u"Start interactive rendering in active viewport");
    for (const int outside : {Toolbar::FIRST_BUTTON_ID - 1, Toolbar::FIRST_BUTTON_ID + 15}) {
        EXPECT_FALSE(tooltipOf(outside));
        EXPECT_FALSE(handler.handleMessage(WM_COMMAND, MAKEWPARAM(outside, BN_CLICKED), 0));
    }
}

TEST_F(ToolbarTest, WhileARenderRunsTheButtonsThatWouldStartOneRefuse) {
    MaxEnvironment::get().setRenderRunning(true);
    const std::pair<ToolbarAction, const char16_t*> refusals[] = {
        {ToolbarAction::SETUP_LIGHTMIX, u"Unable to setup Tamrix Interactive LightMix.\n"},
        {ToolbarAction::INTERACTIVE_IN_VFB, u"Unable to start interactive rendering in Tamrix VFB.\n"},
        {ToolbarAction::INTERACTIVE_IN_VIEWPORT,
         u"Unable to dock and start interactive rendering in active viewport.\n"},
        {ToolbarAction::RESUME_RENDER, u"Unable to resume last render.\n"},
    };
    for (const auto& [action, heading] : refusals) {
        EXPECT_THAT(press(action), ElementsAre(std::u16string(heading) + u"Rendering is already in progress."))
            << int(action);
    }
}

TEST_F(ToolbarTest, MissingToolsAreNamedInTheirMessage) {
    const std::vector<std::u16string> converter = press(ToolbarAction::RUN_CONVERTER);
    ASSERT_EQ(converter.size(), 1u);
    EXPECT_TRUE(converter[0].starts_with(u"Unable to run Tamrix Converter.\n")) << String(converter[0]).toUtf8().cStr();
    EXPECT_NE(converter[0].find(u"TamrixConverter"), std::u16string::npos);
    const std::vector<std::u16string> exporter = press(ToolbarAction::RUN_PROXY_EXPORTER);
    ASSERT_EQ(exporter.size(), 1u);
    EXPECT_TRUE(exporter[0].starts_with(u"Unable to run Tamrix Proxy Exporter.\n"));
    // The scene-objects plug-in offers the material library, so the toolbar has nothing to refuse: the library speaks
    // for itself, and says nothing while the host is quiet.
    EXPECT_THAT(press(ToolbarAction::OPEN_MATERIAL_LIBRARY), testing::IsEmpty());
}

TEST_F(ToolbarTest, ACameraIsMadeFromAPerspectiveViewAsOneUndoStep) {
    ViewExp& view = ip->GetActiveViewExp();
    const int before = ip->GetRootNode()->NumberOfChildren();
    view.SetViewUser(FALSE);
    EXPECT_THAT(press(ToolbarAction::CAMERA_FROM_VIEW),
                ElementsAre(u"Creating TamrixCam is supported only from a Perspective view."));
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before);

    view.SetViewUser(TRUE);
    EXPECT_THAT(press(ToolbarAction::CAMERA_FROM_VIEW), testing::IsEmpty());
    ASSERT_GT(ip->GetRootNode()->NumberOfChildren(), before);
    EXPECT_EQ(ip->GetSelNodeCount(), 1);
    theHold.Undo();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before);
}

TEST_F(ToolbarTest, TheListerAndTheFrameBufferOpenWhileARenderRuns) {
    MaxEnvironment::get().setRenderRunning(true);
    EXPECT_THAT(press(ToolbarAction::RUN_LISTER), testing::IsEmpty());
    EXPECT_THAT(press(ToolbarAction::SHOW_VFB), testing::IsEmpty());
}

enum { IDD_BUTTONS = 7950 };

const DialogResource BUTTONS(IDD_BUTTONS, u"Buttons",
                             {Dlg::row({Dlg::pushButton(Toolbar::FIRST_BUTTON_ID + 1, u"Sun").width(60),
                                        Dlg::pushButton(Toolbar::FIRST_BUTTON_ID + 2, u"Cam").width(60)})});

INT_PTR plainProcedure(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST_F(ToolbarTest, ARightClickLeftOfThePrimaryMonitorFindsItsButton) {
    const HWND window =
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCE(IDD_BUTTONS), nullptr, plainProcedure, 0);
    ASSERT_TRUE(window);
    ShowWindow(window, SW_SHOW);
    SetWindowPos(window, nullptr, -400, -300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    settle();
    RECT button = {};
    GetWindowRect(GetDlgItem(window, Toolbar::FIRST_BUTTON_ID + 2), &button);
    ASSERT_LT(button.left, 0);
    std::vector<int> deleted;
    handler.onDeleteButton = [&](const int id) { deleted.push_back(id); };
    const POINT inside = {button.left + 5, button.top + 5};
    WindowsStandin::ScriptedUser user;
    user.willChoose(u"Delete Button");
    EXPECT_TRUE(handler.handleMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                                      MAKELPARAM(WORD(inside.x), WORD(inside.y))));
    ASSERT_EQ(user.menus().size(), 1u);
    EXPECT_THAT(user.menus()[0].labels, ElementsAre(u"Delete Button", u"Customize..."));
    EXPECT_THAT(deleted, ElementsAre(Toolbar::FIRST_BUTTON_ID + 2));

    // Outside every button no menu shows; "Customize..." asks the host for its dialog.
    EXPECT_TRUE(
        handler.handleMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(WORD(-1), WORD(-1))));
    EXPECT_EQ(user.menus().size(), 1u);
    user.willChoose(u"Customize...");
    handler.handleMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(WORD(inside.x), WORD(inside.y)));
    EXPECT_EQ(HostStandin::executedCommands().back(), MAXCOM_CUSTOMIZE_CUSTOMIZEUI);
    DestroyWindow(window);
}

} // namespace
} // namespace Testing
