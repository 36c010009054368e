#include "tests/windows/gui/fixture.h"

#include <windows/desktoprecords.h>
#include <windows/gdi.h>
#include <windows/messagebox.h>
#include <windows/modules.h>

#include <future>

namespace Testing {
namespace {

using namespace Dlg;

enum { FIRST = 10, SECOND, THIRD, FOURTH, FIFTH, SIXTH, SEVENTH, IDD_QUESTION };

using Dialogs = PageTest;

TEST_F(Dialogs, RowsShareTheirColumnsAndFollowTheWidth) {
    open({group(FIRST, u"Shape",
                {
                    row({label(u"U:"), comboBox(SECOND)}),
                    row({label(u"A much longer label:"), edit(THIRD)}),
                    row({label(u"Size:"), edit(FOURTH).width(40), pushButton(FIFTH, u"M").width(20)}),
                    overlay({pushButton(SIXTH, u"Start"), pushButton(SEVENTH, u"Stop").hidden()}),
                })});
    for (const int width : {360, 250}) {
        MoveWindow(page, 0, 0, width, 200, TRUE);
        const RECT box = rectOf(FIRST);
        EXPECT_EQ(box.right - box.left, width - 12);
        EXPECT_EQ(rectOf(SECOND).left, rectOf(THIRD).left);
        EXPECT_LT(rectOf(SECOND).bottom, rectOf(THIRD).top);
        EXPECT_EQ(rectOf(FOURTH).right - rectOf(FOURTH).left, 40);
        for (const int last : {SECOND, THIRD, FIFTH, SIXTH}) {
            EXPECT_EQ(rectOf(last).right, box.right - 6) << last;
        }
        EXPECT_EQ(rectOf(SIXTH), rectOf(SEVENTH));
        EXPECT_LT(rectOf(SIXTH).bottom, box.bottom);
    }
    EXPECT_TRUE(IsWindowVisible(item(SIXTH)));
    EXPECT_FALSE(IsWindowVisible(item(SEVENTH)));
}

TEST_F(Dialogs, ALabelGetsRoomForALongerText) {
    open({row({label(FIRST, u"U:"), edit(SECOND)})});
    const int before = rectOf(SECOND).left;
    SetDlgItemTextW(page, FIRST, u"Real-world width:");
    EXPECT_GT(rectOf(SECOND).left, before + 40);
    EXPECT_LT(rectOf(FIRST).right, rectOf(SECOND).left);
}

TEST_F(Dialogs, InvalidatingPaintsOnceAndOnlyWhileVisible) {
    open({checkBox(FIRST, u"Ruled")});
    int paints = 0;
    onMessage = [&](const UINT message, WPARAM) {
        if (message == WM_PAINT) {
            ShowWindow(item(FIRST), ++paints % 2 ? SW_SHOW : SW_HIDE);
        }
    };
    settle();
    EXPECT_EQ(paints, 1);
    InvalidateRect(page, nullptr, TRUE);
    std::async(std::launch::async, InvalidateRect, page, nullptr, TRUE).wait();
    EXPECT_EQ(paints, 1);
    settle();
    EXPECT_EQ(paints, 2);
    EXPECT_FALSE(IsWindowVisible(item(FIRST)));

    ShowWindow(frame.handle(), SW_HIDE);
    InvalidateRect(page, nullptr, TRUE);
    settle();
    EXPECT_EQ(paints, 2);
    ShowWindow(frame.handle(), SW_SHOW);
    UpdateWindow(page);
    EXPECT_EQ(paints, 3);
    DestroyWindow(page);
}

TEST_F(Dialogs, PrintingShowsControlsThatAreOutOfSight) {
    open({space(0, 900), control(u"STATIC", FIRST).styled(SS_BITMAP).width(20).height(20)});
    const HDC context = CreateCompatibleDC(nullptr);
    const HBITMAP logo = CreateCompatibleBitmap(context, 20, 20);
    const HBITMAP print = CreateCompatibleBitmap(context, 100, 1000);
    SelectObject(context, logo);
    SetPixel(context, 3, 4, RGB(255, 128, 0));
    send(FIRST, STM_SETIMAGE, IMAGE_BITMAP, logo);

    SelectObject(context, print);
    ASSERT_TRUE(PrintWindow(page, context, PW_CLIENTONLY));
    POINT dot = {rectOf(FIRST).left + 3, rectOf(FIRST).top + 4};
    ScreenToClient(page, &dot);
    EXPECT_EQ(GetPixel(context, dot.x, dot.y), RGB(255, 128, 0));
    DeleteDC(context);
    DeleteObject(logo);
    DeleteObject(print);
}

TEST_F(Dialogs, DroppedFilesReachTheWindowThatAcceptsThem) {
    open({edit(FIRST)});
    std::u16string second;
    onMessage = [&](const UINT message, const WPARAM drop) {
        if (char16_t path[20]; message == WM_DROPFILES && DragQueryFileW(reinterpret_cast<HDROP>(drop), 1, path, 20)) {
            second = path;
        }
    };
    EXPECT_FALSE(WindowsStandin::dropFiles(item(FIRST), {u"C:\\a.png", u"C:\\b.png"}));
    SetWindowLongPtrW(page, GWL_EXSTYLE, WS_EX_ACCEPTFILES);
    EXPECT_TRUE(WindowsStandin::dropFiles(item(FIRST), {u"C:\\a.png", u"C:\\b.png"}));
    EXPECT_EQ(second, u"C:\\b.png");
    DestroyWindow(page);
}

const DialogResource QUESTION(IDD_QUESTION, u"Question", {row({pushButton(IDYES, u"Yes"), pushButton(IDNO, u"No")})});

INT_PTR endWithCommand(const HWND dialog, const UINT message, const WPARAM wParam, LPARAM) {
    return message == WM_COMMAND && EndDialog(dialog, LOWORD(wParam));
}

TEST_F(Dialogs, AModalDialogDisablesItsOwnerUntilItIsAnswered) {
    const std::pair<std::function<void(HWND)>, int> answers[] = {
        {[](const HWND dialog) { click(GetDlgItem(dialog, IDNO)); }, IDNO},
        {[](HWND) { pressKey("Escape"); }, IDCANCEL},
        {closeWindow, IDCANCEL},
    };
    for (const auto& answer : answers) {
        const When user(u"Question", [&](const HWND dialog) {
            EXPECT_FALSE(IsWindowEnabled(frame.handle()));
            answer.first(dialog);
        });
        EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_QUESTION), frame.handle(), endWithCommand, 0),
                  answer.second);
        EXPECT_TRUE(IsWindowEnabled(frame.handle()));
    }
}

TEST_F(Dialogs, TemplatesBelongToTheirModuleAndFailAsAWhole) {
    const HMODULE other = GetModuleHandleW(u"StandinWindows");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(DialogBoxParamW(other, MAKEINTRESOURCE(IDD_QUESTION), frame.handle(), endWithCommand, 0), -1);
    EXPECT_EQ(frame.addPage({edit(FIRST), control(u"NoSuchClass", SECOND)}), nullptr);
    EXPECT_EQ(GetWindow(frame.handle(), GW_CHILD), nullptr);
}

TEST_F(Dialogs, AMessageBoxOfAnotherThreadIsShownByTheMainOne) {
    const When user(isSystemDialogOpen, [] { pressKey("Return"); });
    auto button = std::async(std::launch::async, MessageBoxW, nullptr, u"Go on?", u"Warning", MB_YESNO);
    ASSERT_TRUE(pumpUntil([&] { return button.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(button.get(), IDYES);
}

TEST_F(Dialogs, AScriptedUserAnswersMessageBoxesInTurnAndThenClosesThem) {
    WindowsStandin::ScriptedUser user;
    user.willPress(IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"First", u"Title", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"Second", u"Title", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Third", u"Title", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_EQ(user.messageBoxes().size(), 3U);
    EXPECT_EQ(user.messageBoxes()[1].text, u"Second");
}

} // namespace
} // namespace Testing
