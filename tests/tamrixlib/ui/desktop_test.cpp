#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlib/ui/taskbarprogress.h"
#include "tamrixlib/ui/windowutils.h"
#include "tamrixlib/utility/clipboard.h"
#include "tests/support/common/shell.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/testframe.h"
#include "tests/support/gui/user.h"

#include <windows/clipboard.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/paths.h>
#include <windows/toolkit.h>

#include <gmock/gmock.h>
#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/window.h>

namespace Testing {
namespace {

using namespace Tamrix;
using namespace WindowsStandin;
using testing::ElementsAre;

class Desktop : public testing::Test {
protected:
    TestFrame frame;
    HWND window = frame.handle();
};

TEST_F(Desktop, APopupMenuAnswersAClickAndEscape) {
    moveMouse(centerOf(window));
    for (const HWND owner : {window, HWND()}) {
        const When user(isMenuOpen, [] { clickMenuItem(1); });
        EXPECT_EQ(Utils::doPopupMenu({String("Open"), String("Clear"), String()}, owner), 1);
    }
    const When user(isMenuOpen, [] { pressKey("Escape"); });
    EXPECT_FALSE(Utils::doPopupMenu({Utils::PopupMenuItem("Open", [] { ADD_FAILURE(); })}, window));
}

TEST_F(Desktop, APopupMenuRunsOnlyTheChosenFunction) {
    ScriptedUser user;
    user.willChoose(u"Stop");
    std::string calls;
    EXPECT_TRUE(Utils::doPopupMenu({{"Copy", [&] { calls += 'c'; }}, {"Stop", [&] { calls += 's'; }}}, window));
    EXPECT_EQ(calls, "s");
    EXPECT_EQ(user.menus().at(0).owner, window);
}

TEST_F(Desktop, FileDialogsStartAtTheDefaultPathAndAnswerEmptyWhenCancelled) {
    ScriptedUser user;
    const Io::Path profile("C:/ies/spot.ies");
    user.willPickFiles({u"C:\\ies\\flood.ies"});
    user.willPickFiles({u"C:\\a.ies", u"C:\\b.ies"});
    EXPECT_EQ(Utils::filenameOpenDlg(window, "Open", "IES|*.ies", profile).genericStr(), "C:/ies/flood.ies");
    EXPECT_EQ(Utils::multiFilenameOpenDlg(window, "Open", "", Io::Path("C:/ies")).size(), 2);
    EXPECT_TRUE(Utils::filenameSaveDlg(window, "Save", "", FileSelect::OVERWRITE_PROMPT, profile).isEmpty());
    EXPECT_TRUE(Utils::dirSelectDlg(nullptr, "Folder", Io::Path("C:/ies")).isEmpty());

    using Kind = FileDialogRequest::Kind;
    using testing::FieldsAre;
    EXPECT_THAT(user.fileDialogs(),
                ElementsAre(FieldsAre(Kind::OPEN, u"Open", u"IES|*.ies", u"C:\\ies", u"spot.ies", false),
                            FieldsAre(Kind::OPEN_MULTIPLE, u"Open", u"", u"C:\\ies", u"", false),
                            FieldsAre(Kind::SAVE, u"Save", u"", u"C:\\ies", u"spot.ies", true),
                            FieldsAre(Kind::FOLDER, u"Folder", u"", u"C:\\ies", u"", false)));
}

TEST_F(Desktop, TheRealSaveDialogAnswersANativePath) {
    const When user(isSystemDialogOpen, [&] {
        EXPECT_FALSE(IsWindowEnabled(window));
        // The dialog reads its folder in the background, and accepts nothing before.
        EXPECT_TRUE(pumpUntil([] {
            pressKey("Return");
            return !isSystemDialogOpen();
        }));
    });
    EXPECT_EQ(Utils::filenameSaveDlg(window, "Save", "Curves|*.xml", {}, Io::Path("C:/curve.xml")).nativeStr(),
              "C:\\curve.xml");
    EXPECT_TRUE(IsWindowEnabled(window));
}

TEST_F(Desktop, ADisablerRestoresOnlyWhatItDisabled) {
    const TestFrame owned, disabledBefore, stranger;
    for (const HWND dependent : {owned.handle(), disabledBefore.handle()}) {
        SetWindowLongPtrW(dependent, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));
    }
    EXPECT_EQ(Utils::getOwnerAsNativeHandle(owned.handle()).get(), window);
    EnableWindow(disabledBefore.handle(), FALSE);
    const auto states = [&] {
        return std::array{IsWindowEnabled(window), IsWindowEnabled(owned.handle()),
                          IsWindowEnabled(disabledBefore.handle()), IsWindowEnabled(stranger.handle())};
    };
    {
        const WindowDisabler nothing(nullptr);
        const WindowDisabler disabler(window);
        EXPECT_THAT(states(), ElementsAre(FALSE, FALSE, FALSE, TRUE));
    }
    EXPECT_THAT(states(), ElementsAre(TRUE, TRUE, FALSE, TRUE));
}

TEST_F(Desktop, ScreenColoursAreDisplayValuesAndZeroOffTheScreen) {
    const HWND page = frame.addPage({Dlg::space(0, 50)});
    wxFindWinFromHandle(page)->SetBackgroundColour(wxColour(255, 51, 0));
    const POINT center = centerOf(page);
    ASSERT_TRUE(pumpUntil([&] { return screenColorAt(center) == RGB(255, 51, 0); }));
    const Bucket region = Utils::getScreenRegion(page);
    const Rgb inside = Utils::getScreenRegionColors(region)[Pixel(center.x, center.y) - region.min];
    EXPECT_THAT((std::array{inside.r, inside.g, inside.b, inside.a}), ElementsAre(1.f, 0.2f, 0.f, 1.f));

    const BitmapImpl<Rgb> edge = Utils::getScreenRegionColors({{-2, 0}, {2, 1}});
    EXPECT_THAT((std::array{edge(0, 0).a, edge(1, 0).a, edge(2, 0).a, edge(3, 0).a}), ElementsAre(0, 0, 1, 1));
    EXPECT_TRUE(Utils::getScreenRegionColors({{5, 5}, {5, 9}}).isEmpty());
}

TEST_F(Desktop, TheShellOpensOnlyWhatExists) {
    writeRealFile(realPath(u"C:\\wood.png"), "");
    takeShellRecords();
    EXPECT_TRUE(Utils::openFileUi(Io::Path("C:/wood.png")));
    EXPECT_TRUE(Utils::openFileInFolder(Io::Path("C:/wood.png")));
    EXPECT_TRUE(Utils::openInBrowser("https://tamrix.example"));
    EXPECT_FALSE(Utils::openFolderUi(Io::Path("C:/absent")));
    EXPECT_FALSE(Utils::openFileInFolder(Io::Path("C:/absent.png")));
    EXPECT_THAT(takeShellRecords(),
                ElementsAre(ShellRecord{u"open", u"C:\\wood.png"}, ShellRecord{u"select", u"C:\\wood.png"},
                            ShellRecord{u"open", u"https://tamrix.example"}));
}

TEST_F(Desktop, TheTaskbarHearsOnlyOfChanges) {
    {
        Utils::TaskbarProgress first(window);
        Utils::TaskbarProgress progress(std::move(first));
        progress.setProgress(0.5f);
        const TaskbarRecord half = taskbarOf(window);
        EXPECT_THAT(half, testing::FieldsAre(TBPF_NORMAL, 500, 1000, 3));
        progress.setProgress(0.5004f);
        EXPECT_EQ(taskbarOf(window).calls, half.calls);
        progress.setProgress(-0.002f);
        EXPECT_EQ(taskbarOf(window).state, TBPF_INDETERMINATE);
    }
    EXPECT_EQ(taskbarOf(window).state, TBPF_NOPROGRESS);
}

TEST_F(Desktop, CopiedTextCanBePasted) {
    ASSERT_TRUE(setClipboardData(String(u"\u010Cas: 5 s")));
    const HWND edit = GetDlgItem(frame.addPage({Dlg::edit(1)}), 1);
    click(edit);
    pressKey("ctrl+v");
    EXPECT_TRUE(pumpUntil([&] { return textOf(edit) == u"\u010Cas: 5 s"; }));

    const wxClipboardLocker heldOpen;
    EXPECT_FALSE(setClipboardData(String("Refused")));
}

TEST_F(Desktop, ACopiedImageIsADibWithPaddedRows) {
    BitmapImpl<Rgb> image(1, 2);
    image(0, 0) = Rgb(1.f, 0.5f, 0.f);
    image(0, 1) = Rgb(-1.f, NAN, 2.f);
    ASSERT_TRUE(setClipboardData(image));

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(setClipboardData(BitmapImpl<Rgb>(5, 5)));
    const HGLOBAL block = GetClipboardData(CF_DIB);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
    ASSERT_EQ(GlobalSize(block), 48U);
    EXPECT_THAT(*header, testing::FieldsAre(40, 1, 2, 1, 24, 0, 0, 96, 96, 0, 0));
    const auto* rows = reinterpret_cast<const BYTE*>(header + 1);
    EXPECT_THAT(std::vector(rows, rows + 8), ElementsAre(0, 128, 255, 0, 255, 0, 0, 0));
    CloseClipboard();

    const wxClipboardLocker opened;
    wxBitmapDataObject pasted;
    ASSERT_TRUE(wxTheClipboard->GetData(pasted));
    EXPECT_EQ(pasted.GetBitmap().ConvertToImage().GetGreen(0, 1), 128);
}

} // namespace
} // namespace Testing
