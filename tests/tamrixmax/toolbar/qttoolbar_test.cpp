#include "tamrixlib/platform/winapi.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/toolbar/toolbar.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/render/rendertest.h"

#include <host/classdesc.h>
#include <host/custtoolbar.h>
#include <host/editors.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/node.h>
#include <host/notify.h>
#include <host/qtmainwindow.h>
#include <host/scriptsession.h>
#include <host/viewport.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/messagebox.h>
#include <windows/window.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <gmock/gmock.h>

using namespace Tamrix;
using testing::ElementsAreArray;

namespace Testing {
namespace {

/// The toolbar as the user meets it: floating beside the host's other windows, after the host's main window opened.
class QtToolbarTest : public RenderTest {
protected:
    QtToolbarTest() {
        EXPECT_TRUE(HostStandin::openMainWindow());
        // A window of the host's own beside the Qt ones.
        script(R"(Box name:"Shown")");
        HostStandin::edit(*ip->GetINodeByName(u"Shown")->GetObjectRef());
        settle();
    }
    ~QtToolbarTest() override { MaxEnvironment::get().setRenderRunning(false); }

    static HWND controlWindow() {
        HWND found = nullptr;
        WinApi::enumChildWindows(Toolbar::getInstance()->getHwnd(), [&](const HWND child) {
            if (!found && GetICustToolbar(child)) {
                found = child;
                ReleaseICustToolbar(GetICustToolbar(child));
            }
        });
        return found;
    }

    static HWND buttonOf(const ToolbarAction action) {
        return GetDlgItem(controlWindow(), Toolbar::FIRST_BUTTON_ID + int(action));
    }

    static std::vector<int> buttonIds() {
        ICustToolbar* const control = GetICustToolbar(controlWindow());
        std::vector<int> ids;
        for (int i = 0; i < control->GetNumItems(); ++i) {
            ids.push_back(control->GetItemID(i));
        }
        ReleaseICustToolbar(control);
        return ids;
    }

    static std::u16string layoutVersion() {
        const Optional<String> stored = MaxEnvironment::get().getDialogState(Toolbar::LAYOUT_VERSION_KEY);
        return stored ? std::u16string(stored->cStr()) : u"";
    }

    /// The texts of the error dialogs that a real click on the button showed.
    static std::vector<std::u16string> click(const ToolbarAction action) {
        const WindowsStandin::ScriptedUser user;
        Testing::click(buttonOf(action));
        std::vector<std::u16string> texts;
        for (const auto& box : user.messageBoxes()) {
            EXPECT_EQ(box.caption, u"Tamrix Official Toolbar");
            texts.push_back(box.text);
        }
        return texts;
    }
};

std::vector<int> expectedIds() {
    std::vector<int> ids;
    for (const int action : getToolbarButtonOrder()) {
        ids.push_back(Toolbar::FIRST_BUTTON_ID + action);
    }
    return ids;
}

TEST_F(QtToolbarTest, FloatsInTheHostsQtWindowWithItsFifteenButtonsOnce) {
    Toolbar* const toolbar = Toolbar::getInstance();
    ASSERT_TRUE(toolbar);
    BroadcastNotification(NOTIFY_CUI_REGISTER_TOOLBARS);
    EXPECT_EQ(Toolbar::getInstance(), toolbar);
    EXPECT_EQ(layoutVersion(), u"0");

    const auto* const qtToolbar =
        GetCOREInterface()->GetQmaxMainWindow()->findChild<QToolBar*>("Tamrix Official Toolbar");
    ASSERT_TRUE(qtToolbar);
    EXPECT_TRUE(qtToolbar->isVisible());
    EXPECT_TRUE(qtToolbar->isWindow()) << "floating";
    EXPECT_EQ(qtToolbar->windowTitle(), "Tamrix Official Toolbar");

    EXPECT_THAT(buttonIds(), ElementsAreArray(expectedIds()));
    ICustToolbar* const control = GetICustToolbar(controlWindow());
    for (const int id : buttonIds()) {
        EXPECT_EQ(control->GetItemIconIndex(id), id - Toolbar::FIRST_BUTTON_ID + 1);
    }
    ReleaseICustToolbar(control);

    // The buttons lie side by side on the screen, inside the Qt toolbar.
    RECT first = {}, last = {};
    GetWindowRect(buttonOf(ToolbarAction::ADD_LIGHT), &first);
    GetWindowRect(buttonOf(ToolbarAction::SETUP_LIGHTMIX), &last);
    EXPECT_EQ(first.top, last.top);
    EXPECT_GT(last.left, first.left + 13 * GetCUIFrameMgr()->GetButtonWidth(0));
    const QRect onScreen(qtToolbar->mapToGlobal(QPoint(0, 0)), qtToolbar->size());
    EXPECT_TRUE(onScreen.contains(first.left + 2, first.top + 2)) << onScreen.x() << "," << onScreen.y();
    EXPECT_TRUE(onScreen.contains(last.right - 2, last.bottom - 2));

    moveMouse(centerOf(buttonOf(ToolbarAction::RUN_LISTER)));
    settle();
    EXPECT_EQ(WindowsStandin::tooltipOf(buttonOf(ToolbarAction::RUN_LISTER)), u"Run Tamrix Lister");
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(toolbar->getHwnd(), std::string(folder) + "/toolbar.png");
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(folder) + "/desktop.png");
    }
}

TEST_F(QtToolbarTest, EachClickedButtonActsOrShowsItsRefusal) {
    MaxEnvironment::get().setRenderRunning(true);
    ip->GetActiveViewExp().SetViewUser(FALSE);
    const std::u16string running = u"Rendering is already in progress.";
    const std::pair<ToolbarAction, std::u16string> refusals[] = {
        {ToolbarAction::INTERACTIVE_IN_VIEWPORT,
         u"Unable to dock and start interactive rendering in active viewport.\n" + running},
        {ToolbarAction::INTERACTIVE_IN_VFB, u"Unable to start interactive rendering in Tamrix VFB.\n" + running},
        {ToolbarAction::CAMERA_FROM_VIEW, u"Creating TamrixCam is supported only from a Perspective view."},
        {ToolbarAction::SETUP_LIGHTMIX, u"Unable to setup Tamrix Interactive LightMix.\n" + running},
        {ToolbarAction::RESUME_RENDER, u"Unable to resume last render.\n" + running},
    };
    for (const auto& [action, text] : refusals) {
        EXPECT_THAT(click(action), testing::ElementsAre(text)) << int(action);
    }
    for (const auto& [action, heading] :
         {std::pair{ToolbarAction::RUN_CONVERTER, u"Unable to run Tamrix Converter.\n"},
          {ToolbarAction::RUN_PROXY_EXPORTER, u"Unable to run Tamrix Proxy Exporter.\n"}}) {
        const std::vector<std::u16string> texts = click(action);
        ASSERT_EQ(texts.size(), 1u) << int(action);
        EXPECT_TRUE(texts[0].starts_with(heading));
    }

    // The creating buttons hand their class to the host's creation, where the class is registered.
    const std::pair<ToolbarAction, std::u16string> creations[] = {
        {ToolbarAction::ADD_LIGHT, u"TamrixLight"}, {ToolbarAction::ADD_SUN, u"TamrixSun"},
        {ToolbarAction::ADD_CAMERA, u"TamrixCam"},  {ToolbarAction::ADD_SCATTER, u"TScatter"},
        {ToolbarAction::ADD_PROXY, u"TProxy"},
    };
    int started = 0;
    for (const auto& [action, className] : creations) {
        const ClassDesc* const before = HostStandin::classBeingCreated();
        EXPECT_THAT(click(action), testing::IsEmpty());
        const ClassDesc* const after = HostStandin::classBeingCreated();
        if (after != before) {
            EXPECT_EQ(std::u16string(const_cast<ClassDesc*>(after)->ClassName()), className);
            ++started;
        }
    }
    EXPECT_GE(started, 3);

    // These act while a render runs; the material library speaks for itself, and not while the host is quiet.
    for (const ToolbarAction action :
         {ToolbarAction::SHOW_VFB, ToolbarAction::RUN_LISTER, ToolbarAction::OPEN_MATERIAL_LIBRARY}) {
        EXPECT_THAT(click(action), testing::IsEmpty()) << int(action);
    }
    ip->GetActiveViewExp().SetViewUser(TRUE);
}

TEST_F(QtToolbarTest, ADeletedButtonNarrowsTheToolbarUntilTheNextStart) {
    const HWND sun = buttonOf(ToolbarAction::ADD_SUN);
    ASSERT_TRUE(sun);
    RECT before = {};
    GetWindowRect(Toolbar::getInstance()->getHwnd(), &before);
    {
        WindowsStandin::ScriptedUser user;
        user.willChoose(u"Delete Button");
        user.willPress(IDNO);
        Testing::click(sun, MouseButton::RIGHT);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text, u"Do you really want to delete \"Add TamrixSun\" button?");
        EXPECT_EQ(user.messageBoxes()[0].caption, u"Confirmation");
        EXPECT_EQ(buttonIds().size(), 15u);
    }
    {
        WindowsStandin::ScriptedUser user;
        user.willChoose(u"Delete Button");
        user.willPress(IDYES);
        Testing::click(sun, MouseButton::RIGHT);
        ASSERT_EQ(user.menus().size(), 1u);
        EXPECT_THAT(user.menus()[0].labels, testing::ElementsAre(u"Delete Button", u"Customize..."));
    }
    std::vector<int> remaining = expectedIds();
    std::erase(remaining, Toolbar::FIRST_BUTTON_ID + int(ToolbarAction::ADD_SUN));
    EXPECT_THAT(buttonIds(), ElementsAreArray(remaining));
    RECT after = {};
    GetWindowRect(Toolbar::getInstance()->getHwnd(), &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left - GetCUIFrameMgr()->GetButtonWidth(0));

    // Shutting down stores the layout's version; a toolbar made afresh has every button again.
    Toolbar::shutdown();
    EXPECT_FALSE(Toolbar::getInstance());
    EXPECT_EQ(layoutVersion(), u"20180227");
    Toolbar::initialize();
    BroadcastNotification(NOTIFY_CUI_REGISTER_TOOLBARS);
    ASSERT_TRUE(Toolbar::getInstance());
    EXPECT_THAT(buttonIds(), ElementsAreArray(expectedIds()));
    EXPECT_EQ(layoutVersion(), u"0");
}

} // namespace
} // namespace Testing
