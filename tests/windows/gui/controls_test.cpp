#include "tests/windows/gui/fixture.h"

#include <windows/controlclass.h>
#include <windows/desktoprecords.h>
#include <windows/input.h>
#include <windows/toolkit.h>

#include <wx/tglbtn.h>

namespace Testing {
namespace {

using namespace Dlg;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

enum { FIRST = 10, SECOND, THIRD, FOURTH, FIFTH };

using Controls = PageTest;

TEST_F(Controls, ButtonsReportClicksButNotChangesByCode) {
    open({pushButton(FIRST, u"Push"), checkBox(SECOND, u"Check"), pushButton(THIRD, u"Off").styled(WS_DISABLED)});
    CheckDlgButton(page, SECOND, BST_CHECKED);
    click(item(FIRST));
    click(pointIn(item(SECOND), 6, 7));
    click(item(THIRD));
    send(THIRD, BM_CLICK);
    EXPECT_THAT(heard, ElementsAre(Heard(FIRST, BN_CLICKED), Heard(SECOND, BN_CLICKED)));
    EXPECT_EQ(IsDlgButtonChecked(page, SECOND), BST_UNCHECKED);
}

TEST_F(Controls, RadioButtonsExcludeEachOtherOnlyWithinTheirSet) {
    open({
        group(u"Mode", {radioButton(FIRST, u"Crop"), radioButton(SECOND, u"Place")}),
        row({radioButton(THIRD, u"U"), radioButton(FOURTH, u"V"), radioButton(FIFTH, u"W").styled(WS_GROUP)}),
    });
    const auto states = [this] {
        std::string marks;
        for (int id = FIRST; id <= FIFTH; ++id) {
            marks += IsDlgButtonChecked(page, id) ? 'x' : '-';
        }
        return marks;
    };
    EXPECT_EQ(states(), "-----");
    for (const int id : {FIRST, THIRD, FIFTH}) {
        CheckDlgButton(page, id, BST_CHECKED);
    }
    click(pointIn(item(SECOND), 6, 7));
    EXPECT_EQ(states(), "-xx-x");
    send(FOURTH, BM_CLICK);
    CheckDlgButton(page, SECOND, BST_UNCHECKED);
    EXPECT_EQ(states(), "---xx");
    EXPECT_THAT(heard, ElementsAre(Heard(SECOND, BN_CLICKED), Heard(FOURTH, BN_CLICKED)));
}

TEST_F(Controls, AnEditHoldsWhatWasTypedAndReportsItsFocus) {
    open({pushButton(THIRD, u"Elsewhere"), edit(FIRST), textArea(SECOND, 3)});
    SetDlgItemTextW(page, SECOND, u"\u017Elu\u0165 \U0001F600\nset");
    EXPECT_EQ(textOf(item(SECOND)), u"\u017Elu\u0165 \U0001F600\nset");
    EXPECT_THAT(heard, IsEmpty());

    click(item(FIRST));
    EXPECT_EQ(GetFocus(), item(FIRST));
    typeText("a");
    pressKey("Tab");
    EXPECT_THAT(heard, ElementsAre(Heard(FIRST, EN_SETFOCUS), Heard(FIRST, EN_CHANGE), Heard(FIRST, EN_KILLFOCUS),
                                   Heard(SECOND, EN_SETFOCUS)));
    pressKey("ctrl+a");
    typeText("One");
    pressKey("Return");
    typeText("Two");
    EXPECT_EQ(textOf(item(FIRST)), u"a");
    EXPECT_EQ(textOf(item(SECOND)), u"One\r\nTwo");

    char16_t cut[3];
    EXPECT_EQ(GetDlgItemTextW(page, SECOND, cut, 3), 2U);
    EXPECT_EQ(std::u16string(cut), u"On");
    EXPECT_TRUE(ShowScrollBar(item(SECOND), SB_VERT, TRUE));
    EXPECT_TRUE(GetWindowLongPtrW(item(SECOND), GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Controls, ListsReportOnlyWhatTheUserSelects) {
    open({comboBox(FIRST), listBox(SECOND, 3)});
    for (const LPCWSTR text : {u"Rectangle", u"Disk", u"Sphere"}) {
        send(FIRST, CB_ADDSTRING, 0, text);
        send(SECOND, LB_ADDSTRING, 0, text);
    }
    send(FIRST, CB_SETCURSEL, 0);
    send(SECOND, LB_SETCURSEL, 2);
    send(SECOND, LB_DELETESTRING, 2);
    EXPECT_EQ(send(SECOND, LB_GETCURSEL), LB_ERR);
    EXPECT_THAT(heard, IsEmpty());

    click(item(FIRST));
    clickMenuItem(2);
    click(item(SECOND));
    EXPECT_EQ(textOf(item(FIRST)), u"Sphere");
    EXPECT_EQ(send(SECOND, LB_GETCURSEL), 1);
    // The drop-down list reports its focus and its list as the platform's does.
    std::vector<Heard> fromCombo;
    std::ranges::copy_if(heard, std::back_inserter(fromCombo), [](const Heard& each) { return each.first == FIRST; });
    EXPECT_THAT(fromCombo,
                ElementsAre(Heard(FIRST, CBN_SETFOCUS), Heard(FIRST, CBN_DROPDOWN), Heard(FIRST, CBN_SELCHANGE),
                            Heard(FIRST, CBN_CLOSEUP), Heard(FIRST, CBN_KILLFOCUS)));
    EXPECT_THAT(heard, Contains(Heard(SECOND, LBN_SELCHANGE)));

    heard.clear();
    send(FIRST, CB_RESETCONTENT);
    send(SECOND, LB_RESETCONTENT);
    settle();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Controls, TrackbarLinkAndNotifyingLabelAnswerTheMouse) {
    open({trackbar(FIRST), link(SECOND, u"https://tamrix.example"), label(THIRD, u"Click").styled(SS_NOTIFY)});
    send(FIRST, TBM_SETRANGE, TRUE, MAKELPARAM(-10, 10));
    send(FIRST, TBM_SETPOS, TRUE, LPARAM{0});
    EXPECT_THAT(heard, IsEmpty());
    drag(centerOf(item(FIRST)), {rectOf(FIRST).left, centerOf(item(FIRST)).y});
    EXPECT_EQ(send(FIRST, TBM_GETPOS), -10);
    EXPECT_THAT(takeHeard(), Contains(Heard(FIRST, WM_HSCROLL)));

    click(item(SECOND));
    click(item(THIRD));
    EXPECT_THAT(heard, ElementsAre(Heard(SECOND, NM_CLICK), Heard(THIRD, STN_CLICKED)));
}

TEST_F(Controls, ATooltipShowsUnlessItsDelaysForbidItAndEndsWithItsOwner) {
    open({checkBox(FIRST, u"On")});
    const HWND tooltip = CreateWindowExW(WS_EX_LEFT, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page, nullptr, nullptr, nullptr);
    std::u16string text = u"Two\r\nlines";
    TOOLINFOW tool = {.uFlags = TTF_IDISHWND, .hwnd = page, .uId = reinterpret_cast<UINT_PTR>(item(FIRST))};
    tool.lpszText = text.data();
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(WindowsStandin::tooltipOf(item(FIRST)), u"Two\nlines");

    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 0);
    text[0] = u't';
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(WindowsStandin::tooltipOf(item(FIRST)), u"");
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
    EXPECT_EQ(WindowsStandin::tooltipOf(item(FIRST)), u"two\nlines");

    DestroyWindow(page);
    EXPECT_FALSE(IsWindow(tooltip));
}

class Toggle final : public WindowsStandin::View {
public:
    explicit Toggle(const WindowsStandin::ViewRequest& request)
        : View(request.window), button(new wxToggleButton(request.parent, wxID_ANY, "")) {}

    wxWindow* widget() const override { return button; }
    SIZE naturalSize() const override { return {70, 25}; }
    void connect() override {
        on(*button, wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { sendCommand(77); });
    }

private:
    wxToggleButton* button;
};

TEST_F(Controls, ARegisteredClassServesInTemplatesAndMayDestroyItsPageWhenClicked) {
    WindowsStandin::registerControlClass(u"Toggle",
                                         [](const auto& request) { return std::make_shared<Toggle>(request); });
    open({control(u"TOGGLE", FIRST, u"Pick & add")});
    EXPECT_EQ(wxFindWinFromHandle(item(FIRST))->GetLabel(), "Pick && add");
    EXPECT_EQ(wxFindWinFromHandle(item(FIRST))->GetSize(), wxSize(70, 25));

    onMessage = [this](const UINT message, WPARAM) {
        if (message == WM_COMMAND) {
            DestroyWindow(page);
        }
    };
    click(item(FIRST));
    EXPECT_THAT(heard, ElementsAre(Heard(FIRST, 77)));
    EXPECT_FALSE(IsWindow(page));
    EXPECT_TRUE(wxFindWinFromHandle(frame.handle())->GetChildren().empty());
}

} // namespace
} // namespace Testing
