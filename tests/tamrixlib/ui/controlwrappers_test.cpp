#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixlib/platform/winapi.h"
#include "tests/support/gui/testframe.h"
#include "tests/support/gui/user.h"

#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/input.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

using namespace Tamrix;
using namespace Tamrix::WinApi;
using testing::ElementsAre;

enum { FIRST = 10, SECOND, ABSENT };
constexpr std::uint64_t WIDE_DATA = 0xFEDCBA9876543210;

TEST(ComboBoxWrapper, KeepsTextsAndDataAndReadsTheUsersChoice) {
    const TestFrame frame;
    const HWND page = frame.addPage({Dlg::comboBox(FIRST)});
    EXPECT_FALSE(ComboBoxWrapper::fromChild(page, ABSENT));
    ComboBoxWrapper box = ComboBoxWrapper::fromChild(page, FIRST).value();
    box.addItem("Replaced");
    box.setItems({"Path tracing", "UHD cache"});
    box.addItem("None", WIDE_DATA);
    EXPECT_EQ(box.getItemCount(), 3);
    EXPECT_EQ(box.getSelectedIndex(), -1);
    EXPECT_EQ(box.getSelectedString(), "");
    EXPECT_EQ(box.getItemString(3), "");
    box.setSelectedString("uhd");
    box.setSelectedString("cache");
    EXPECT_EQ(box.getSelectedString(), "UHD cache");

    click(GetDlgItem(page, FIRST));
    clickMenuItem(2);
    EXPECT_EQ(box.getSelectedData(), WIDE_DATA);
}

TEST(ListBoxWrapper, ServesSingleAndMultipleSelection) {
    const TestFrame frame;
    const HWND page = frame.addPage({Dlg::listBox(FIRST, 3), Dlg::listBox(SECOND, 3).styled(LBS_EXTENDEDSEL)});
    ListBoxWrapper single = ListBoxWrapper::fromChild(page, FIRST).value();
    ListBoxWrapper multiple = ListBoxWrapper::fromChild(page, SECOND).value();
    for (ListBoxWrapper list : {single, multiple}) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(list.addItem("Box", WIDE_DATA + i), i);
        }
        list.removeItem(0);
        EXPECT_EQ(list.getSelectedCount(), 0);
        EXPECT_TRUE(list.getSelectedIndices().isEmpty());
    }

    click(pointIn(GetDlgItem(page, SECOND), 20, 48));
    holdKey("ctrl");
    click(pointIn(GetDlgItem(page, SECOND), 20, 8));
    releaseKey("ctrl");
    EXPECT_THAT(multiple.getSelectedIndices(), ElementsAre(0, 2));
    EXPECT_THAT(multiple.getSelectedData(), ElementsAre(WIDE_DATA + 1, WIDE_DATA + 3));

    multiple.unselectAll();
    single.unselectAll();
    EXPECT_EQ(multiple.getSelectedCount(), 0);
    EXPECT_THAT(single.getSelectedIndices(), ElementsAre(0));
}

class ListView : public testing::Test {
protected:
    void SetUp() override {
        list.setExtendedStyle(ListViewWrapper::Options::CHECKBOXES);
        list.addColumn("Address", 150);
        list.addColumn("Name", 150);
        for (int row = 0; row < 4; ++row) {
            list.insertRow("10.0.0." + toStr(row), row == 1);
        }
        notifications.clear();
    }

    POINT inRow(const int row, const int x) const {
        RECT area = {};
        settle();
        SendMessageW(control, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&area));
        return pointIn(control, x, (area.top + area.bottom) / 2);
    }

    static INT_PTR procedure(HWND, const UINT message, const WPARAM wParam, const LPARAM lParam) {
        if (message == WM_COMMAND) {
            notifications.push_back(HIWORD(wParam));
        } else if (const auto* header = reinterpret_cast<const NMHDR*>(lParam); message == WM_NOTIFY) {
            notifications.push_back(header->code);
            if (header->code == LVN_ENDLABELEDITW) {
                ListViewWrapper(header->hwndFrom).handleEndLabelEdit();
            }
        }
        return FALSE;
    }

    static inline std::vector<UINT> notifications;
    TestFrame frame;
    HWND control = GetDlgItem(frame.addPage({Dlg::listView(FIRST, 6).styled(LVS_EDITLABELS)}, procedure), FIRST);
    ListViewWrapper list{control};
};

TEST_F(ListView, HoldsCellsAndCheckStates) {
    list.setField(1, 2, String(u'x', 3000));
    list.setChecked(3, true);
    EXPECT_THAT(notifications, ElementsAre());
    list.deleteRow(0);
    EXPECT_THAT(list.getFieldsByColumn(0), ElementsAre("10.0.0.1", "10.0.0.2", "10.0.0.3"));
    EXPECT_THAT(list.getFieldsByColumn(1), ElementsAre("", String(u'x', 2047), ""));
    EXPECT_THAT((std::array{list.isChecked(0), list.isChecked(1), list.isChecked(2)}), ElementsAre(true, false, true));
    list.setExtendedStyle({});
    EXPECT_TRUE(list.isChecked(1));
    list.clear();
    EXPECT_EQ(list.getRowCount(), 0);
    EXPECT_EQ(list.getColumnCount(), 2);
}

TEST_F(ListView, ReadsWhatTheUserSelectsAndChecks) {
    EXPECT_TRUE(list.getSelectedRowIndices().isEmpty());
    click(inRow(3, 200));
    holdKey("ctrl");
    click(inRow(1, 200));
    releaseKey("ctrl");
    EXPECT_THAT(list.getSelectedRowIndices(), ElementsAre(1, 3));
    EXPECT_EQ(list.getFocusedRowIndex(), 1);

    notifications.clear();
    click(inRow(0, 13));
    EXPECT_TRUE(list.isChecked(0));
    EXPECT_THAT(notifications, testing::Contains(LVN_ITEMCHANGED));
    click(pointIn(control, 220, 10));
    EXPECT_EQ(notifications.back(), LVN_COLUMNCLICK);
}

TEST_F(ListView, StoresTheTypedLabelEvenWhenTheEditIsCancelled) {
    for (const std::string key : {"Return", "Escape"}) {
        notifications.clear();
        list.insertRow("", true);
        SetFocus(control);
        list.makeRowEditableByUser(list.getRowCount() - 1);
        typeText("by-" + key);
        pressKey(key);
        EXPECT_THAT(notifications, ElementsAre(EN_SETFOCUS, LVN_ENDLABELEDITW, EN_KILLFOCUS));
    }
    EXPECT_THAT(list.getFieldsByColumn(0),
                ElementsAre("10.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "by-Return", "by-Escape"));
}

TEST(SliderWrapper, StaysInItsRangeAndPagesByItsTics) {
    const TestFrame frame;
    const HWND page = frame.addPage({Dlg::trackbar(FIRST)});
    SliderWrapper slider = SliderWrapper::fromChild(page, FIRST).value();
    slider.setRange(0, 200);
    slider.setTics(25);
    slider.setPosition(500);
    EXPECT_EQ(slider.getPosition(), 200);
    slider.setPosition(100);
    SetFocus(GetDlgItem(page, FIRST));
    pressKey("Page_Up");
    EXPECT_EQ(std::abs(slider.getPosition() - 100), 25);
}

TEST(WindowHelpers, ReadCheckBoxesSetTitlesAndVisitDescendants) {
    const TestFrame frame;
    const HWND page = frame.addPage({Dlg::checkBox(FIRST, u"On")});
    const HWND box = GetDlgItem(page, FIRST);
    EXPECT_FALSE(getCheckBoxValue(box));
    CheckDlgButton(page, FIRST, BST_INDETERMINATE);
    EXPECT_TRUE(getCheckBoxValue(box));

    EXPECT_TRUE(setWindowTitle(frame.handle(), "Rendering"));
    EXPECT_EQ(textOf(frame.handle()), u"Rendering");
    EXPECT_FALSE(setWindowTitle(nullptr, "Nobody's"));

    std::vector<HWND> visited;
    enumChildWindows(frame.handle(), [&](const HWND child) { visited.push_back(child); });
    EXPECT_THAT(visited, ElementsAre(page, box));
}

} // namespace
} // namespace Testing
