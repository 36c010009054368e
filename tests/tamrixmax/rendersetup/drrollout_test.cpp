#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/rendersetup/ipboxwidget.h"
#include "tamrixmaxshared/hostscripts.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/drmaster.h>
#include <engine/propertyids.h>
#include <host/interface.h>
#include <host/rendersetup.h>
#include <host/rollup.h>
#include <windows/commoncontrols.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/messages.h>
#include <windows/window.h>

#include <fstream>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int SYSTEM_TAB = 200 + 4;

enum Control {
    IDC_SEARCH_LAN = 2069,
    IDC_FROM_FILE = 2070,
    IDC_RETAIN_EXR = 2074,
    IDC_SLAVES = 2337,
    IDC_ADD = 2516,
    IDC_REMOVE = 2517,
    IDC_OPEN_EXR_FOLDER = 2518,
};

using Texts = std::vector<std::u16string>;

/// Render Setup on its System page, with the distributed-rendering rollout open.
class DrRollout : public RenderTest {
protected:
    DrRollout() {
        MaxEnvironment::get().setDialogState(9006, u"");
        MaxEnvironment::get().setDialogState(9005, u"Common");
    }
    ~DrRollout() override {
        GetCOREInterface()->CloseRenderDialog();
        withdrawDrSlaves();
    }

    void setSlaves(const Texts& addresses, const Texts& names, const std::vector<bool>& enabled) {
        Stack<String> a, n;
        Stack<bool> e;
        for (const auto& text : addresses) {
            a.push(String(text.c_str()));
        }
        for (const auto& text : names) {
            n.push(String(text.c_str()));
        }
        for (const bool flag : enabled) {
            e.push(flag);
        }
        settings().set(Prop::DR_SLAVE_ADDRESSES, a);
        settings().set(Prop::DR_SLAVE_RESOLVED_NAMES, n);
        settings().set(Prop::DR_SLAVE_ENABLED, e);
    }

    Texts stored(const PropertyId id) const {
        Texts texts;
        const Property value = settings().get(id);
        for (const String& text : value.asStringArray()) {
            texts.emplace_back(text.cStr());
        }
        return texts;
    }
    std::vector<bool> storedFlags() const {
        const Property value = settings().get(Prop::DR_SLAVE_ENABLED);
        const Stack<bool>& flags = value.asBoolArray();
        return std::vector<bool>(flags.begin(), flags.end());
    }

    void open() {
        GetCOREInterface()->OpenRenderDialog();
        settle();
        auto* const manager = static_cast<ITabbedDialogManager*>(GetCOREInterface(TAB_DIALOG_MANAGER_ID));
        ITabbedDialog* const dialog = manager->GetTabbedDialog(TAB_DIALOG_REND_ID);
        dialogWindow = dialog->GetHWnd();
        click(GetDlgItem(dialogWindow, SYSTEM_TAB));
        settle();
        IRollupWindow& system = *dialog->GetPage(dialog->GetNbPages() - 1)->GetRollupWindow();
        for (int i = 0; i < system.GetNumPanels(); ++i) {
            // The others closed, so that the list is in view.
            system.SetPanelOpen(i, system.GetPanelTitle(i) == MSTR(u"Distributed Rendering"));
            if (system.GetPanelTitle(i) == MSTR(u"Distributed Rendering")) {
                page = system.GetPanelDlg(i);
            }
        }
        settle();
        ASSERT_NE(page, nullptr);
        list = WinApi::ListViewWrapper(GetDlgItem(page, IDC_SLAVES));
    }

    Texts column(const int index) const {
        Texts texts;
        for (const String& text : list.getFieldsByColumn(index)) {
            texts.emplace_back(text.cStr());
        }
        return texts;
    }
    std::vector<bool> checks() const {
        std::vector<bool> flags;
        for (int row = 0; row < list.getRowCount(); ++row) {
            flags.push_back(list.isChecked(row));
        }
        return flags;
    }

    /// As the list reports a change of its rows.
    void notify(const UINT code, const int subItem = 0) const {
        NMLISTVIEW notification = {};
        notification.hdr = {GetDlgItem(page, IDC_SLAVES), UINT_PTR(IDC_SLAVES), code};
        notification.iSubItem = subItem;
        SendMessageW(page, WM_NOTIFY, IDC_SLAVES, reinterpret_cast<LPARAM>(&notification.hdr));
        settle();
    }

    void select(const std::vector<int>& rows) const {
        for (int row = 0; row < list.getRowCount(); ++row) {
            LVITEMW item = {};
            item.stateMask = LVIS_SELECTED;
            item.state = std::ranges::find(rows, row) != rows.end() ? LVIS_SELECTED : 0;
            SendMessageW(GetDlgItem(page, IDC_SLAVES), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
        }
    }

    HWND dialogWindow = nullptr;
    HWND page = nullptr;
    WinApi::ListViewWrapper list;
};

TEST_F(DrRollout, ListsUnequalSettingsAsRowsOfTheLongestWithEveryRowEnabled) {
    setSlaves({u"10.0.0.1", u"10.0.0.2", u"render-3"}, {u"first"}, {false, true});
    open();
    EXPECT_EQ(column(0), (Texts{u"10.0.0.1", u"10.0.0.2", u"render-3"}));
    EXPECT_EQ(column(1), (Texts{u"first", u"", u""}));
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(stored(Prop::DR_SLAVE_RESOLVED_NAMES), (Texts{u"first"})) << "opening writes nothing";
    offerScreenshot(dialogWindow, "rendersetup-dr");

    setSlaves({u"10.0.0.7"}, {u"seventh"}, {false});
    pumpPending();
    EXPECT_EQ(column(0), (Texts{u"10.0.0.7"}));
    EXPECT_EQ(checks(), (std::vector<bool>{false}));
}

TEST_F(DrRollout, SortsAddressesPartByPartAndNamesWithoutCaseKeepingEachSlavesFlag) {
    setSlaves({u"10.0.0.10", u"10.0.0.9", u"host-b", u"Host-a"}, {u"d", u"C", u"b", u"A"}, {true, false, true, false});
    open();
    select({0, 1, 2, 3});
    notify(LVN_COLUMNCLICK, 0);
    EXPECT_EQ(column(0), (Texts{u"10.0.0.9", u"10.0.0.10", u"Host-a", u"host-b"}));
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), column(0));
    EXPECT_EQ(stored(Prop::DR_SLAVE_RESOLVED_NAMES), (Texts{u"C", u"d", u"A", u"b"}));
    EXPECT_EQ(storedFlags(), (std::vector<bool>{false, true, false, true})) << "a moved row is not a toggled one";

    notify(LVN_COLUMNCLICK, 1);
    EXPECT_EQ(stored(Prop::DR_SLAVE_RESOLVED_NAMES), (Texts{u"A", u"b", u"C", u"d"}));
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"Host-a", u"host-b", u"10.0.0.9", u"10.0.0.10"}));
    EXPECT_EQ(storedFlags(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(DrRollout, TheAddressOrderIsNumericForFourPartsAndTextOtherwise) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool before;
    };
    for (const Case& c :
         {Case{u"10.0.0.9", u"10.0.0.10", true}, Case{u"10.0.0.10", u"10.0.0.9", false},
          Case{u"10.0.0.9", u"10.0.0.9", false}, Case{u"10.0.1", u"9.0.0.1", true}, Case{u"Host-a", u"host-b", true},
          Case{u"9.0.0.1", u"10.0.0.1", true}, Case{u"10.0.0.1", u"5host", true}, Case{u"5host", u"9.0.0.1", true},
          Case{u"a.b.c.d", u"1.2.3.4", false}}) {
        EXPECT_EQ(IpBoxWidget::compareAddresses(c.a, c.b), c.before) << MSTR(c.a).ToUTF8() << " " << MSTR(c.b).ToUTF8();
    }
}

TEST_F(DrRollout, SortingAddressesThatNoOrderFitsEndsAndKeepsEveryRow) {
    // 9.0.0.1 goes before 10.0.0.1, that before 5host, and that before 9.0.0.1 again.
    const Texts addresses = {u"5host", u"10.0.0.1", u"9.0.0.1", u"10.0.0.1", u"5host", u"9.0.0.1", u"x"};
    setSlaves(addresses, {}, {});
    open();
    notify(LVN_COLUMNCLICK, 0);
    Texts sorted = stored(Prop::DR_SLAVE_ADDRESSES);
    Texts expected = addresses;
    std::ranges::sort(sorted);
    std::ranges::sort(expected);
    EXPECT_EQ(sorted, expected);
}

TEST_F(DrRollout, TogglingARowOfTheSelectionTogglesTheWholeSelection) {
    setSlaves({u"a", u"b", u"c", u"d"}, {u"", u"", u"", u""}, {true, true, true, true});
    open();
    select({0, 1, 2});
    list.setChecked(1, false);
    notify(LVN_ITEMCHANGED);
    EXPECT_EQ(storedFlags(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(checks(), storedFlags());

    list.setChecked(3, false);
    notify(LVN_ITEMCHANGED);
    EXPECT_EQ(storedFlags(), (std::vector<bool>{false, false, false, false})) << "outside the selection, one row";
}

TEST_F(DrRollout, AnAddedRowTakesTheTypedAddressAndRemoveDeletesTheSelectedRows) {
    setSlaves({u"a", u"b", u"c", u"d"}, {u"A", u"B", u"C", u"D"}, {true, false, true, false});
    open();
    RolloutControl(GetDlgItem(page, IDC_ADD)).click();
    settle();
    EXPECT_EQ(list.getRowCount(), 5);
    typeText("192.168.0.5");
    pressKey("Return");
    settle();
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"a", u"b", u"c", u"d", u"192.168.0.5"}));
    EXPECT_EQ(stored(Prop::DR_SLAVE_RESOLVED_NAMES), (Texts{u"A", u"B", u"C", u"D", u""}));
    EXPECT_EQ(storedFlags(), (std::vector<bool>{true, false, true, false, true}));

    select({1, 3});
    RolloutControl(GetDlgItem(page, IDC_REMOVE)).click();
    settle();
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"a", u"c", u"192.168.0.5"}));
    EXPECT_EQ(stored(Prop::DR_SLAVE_RESOLVED_NAMES), (Texts{u"A", u"C", u""}));
    EXPECT_EQ(storedFlags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(column(0), stored(Prop::DR_SLAVE_ADDRESSES));
}

TEST_F(DrRollout, SearchingReplacesTheListWithTheSlavesFoundAllEnabled) {
    setSlaves({u"old"}, {u"former"}, {false});
    announceDrSlave(u"render-1", u"10.0.0.21", u"Max" + toStr(Utils::getMaxVersion()));
    announceDrSlave(u"other", u"10.0.0.22", u"Blender");
    announceDrSlave(u"render-2", u"10.0.0.23", u"Max" + toStr(Utils::getMaxVersion()));
    open();
    RolloutControl(GetDlgItem(page, IDC_SEARCH_LAN)).click();
    settle();
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"10.0.0.21", u"10.0.0.23"}));
    EXPECT_EQ(stored(Prop::DR_SLAVE_RESOLVED_NAMES), (Texts{u"render-1", u"render-2"}));
    EXPECT_EQ(storedFlags(), (std::vector<bool>{true, true}));
    EXPECT_EQ(column(1), (Texts{u"render-1", u"render-2"}));

    withdrawDrSlaves();
    RolloutControl(GetDlgItem(page, IDC_SEARCH_LAN)).click();
    settle();
    EXPECT_TRUE(stored(Prop::DR_SLAVE_ADDRESSES).empty());
    EXPECT_EQ(list.getRowCount(), 0);
}

TEST_F(DrRollout, AddressesComeFromAFileOrAnErrorSaysItCannotBeRead) {
    setSlaves({u"kept"}, {u""}, {true});
    open();
    WindowsStandin::ScriptedUser user;
    RolloutControl(GetDlgItem(page, IDC_FROM_FILE)).click();
    settle();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    EXPECT_EQ(user.fileDialogs()[0].title, u"Select file");
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"kept"})) << "a cancelled choice does nothing";

    const std::string folder = newScratchFolder();
    user.willPickFiles({String::fromUtf8(folder + "/missing.txt").cStr()});
    RolloutControl(GetDlgItem(page, IDC_FROM_FILE)).click();
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Tamrix renderer error");
    EXPECT_EQ(user.messageBoxes()[0].text, u"Cannot open/read the specified file.");
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"kept"}));

    std::ofstream(folder + "/slaves.txt") << "10.0.0.5 (render-5)\n\n# a note\nhost-6\n";
    user.willPickFiles({String::fromUtf8(folder + "/slaves.txt").cStr()});
    RolloutControl(GetDlgItem(page, IDC_FROM_FILE)).click();
    settle();
    EXPECT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(stored(Prop::DR_SLAVE_ADDRESSES), (Texts{u"10.0.0.5", u"# a note", u"host-6"}));
    EXPECT_EQ(column(1), (Texts{u"render-5", u"", u""}));
}

TEST_F(DrRollout, TheRetainedExrTooltipNamesTheFolderInTheCurrentLanguage) {
    open();
    const std::u16string folder = (getDataFolder() / u"drDump/").nativeStr().cStr();
    ASSERT_NE(folder.find(u'\\'), std::u16string::npos);
    const HWND retain = GetDlgItem(page, IDC_RETAIN_EXR);
    EXPECT_EQ(WindowsStandin::tooltipOf(retain),
              u"When enabled, received EXR files from slaves will be stored in the folder " + folder);
    TranslationTable& table = TranslationTable::getInstance();
    table.switchLanguage(u"German");
    EXPECT_EQ(WindowsStandin::tooltipOf(retain),
              u"Wenn aktiviert, werden die von den Slaves empfangenen EXR-Dateien im Ordner " + folder +
                  u" gespeichert");
    table.switchLanguage(u"English");
    EXPECT_TRUE(WindowsStandin::tooltipOf(retain).starts_with(u"When enabled"));
}

TEST_F(DrRollout, TheExrFolderOpensOnlyWhenExrsAreKeptAndIsMadeWhenMissing) {
    settings().set(Prop::DR_RETAIN_EXR, false);
    open();
    const Io::Path dump = getDataFolder() / u"drDump/";
    EXPECT_FALSE(RolloutControl(GetDlgItem(page, IDC_OPEN_EXR_FOLDER)).isEnabled());
    RolloutControl(GetDlgItem(page, IDC_RETAIN_EXR)).click();
    pumpPending();
    EXPECT_TRUE(settings().get(Prop::DR_RETAIN_EXR).asBool());
    ASSERT_TRUE(RolloutControl(GetDlgItem(page, IDC_OPEN_EXR_FOLDER)).isEnabled());

    EXPECT_FALSE(Io::dirExists(dump));
    WindowsStandin::takeShellRecords();
    RolloutControl(GetDlgItem(page, IDC_OPEN_EXR_FOLDER)).click();
    settle();
    EXPECT_TRUE(Io::dirExists(dump));
    const std::vector<WindowsStandin::ShellRecord> shell = WindowsStandin::takeShellRecords();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(Io::Path(String(shell[0].target.c_str())), dump);
}

} // namespace
} // namespace Testing
