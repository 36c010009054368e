#include "tamrixlib/common/exception.h"
#include "tamrixmax/dialogs/mtloverridedialog.h"
#include "tamrixmax/rendersetup/widgets.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/propertyids.h>
#include <host/custcontrols.h>
#include <host/hold.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/input.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int PRESERVE_LIGHT = 13745;
constexpr int PRESERVE_GLASS = 13747;

RECT frameOf(const HWND window) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    return frame;
}

class OverrideDialog : public RenderTest {
protected:
    OverrideDialog() {
        ip->SetQuietMode(FALSE);
        MaterialOverrideDialog::lastPosition() = {};
    }

    HWND owner() const { return ip->GetMAXHWnd(); }
};

TEST_F(OverrideDialog, ATickedBoxSparesItsMaterialsInTheNextRender) {
    script(R"(
        r.mtlOverride = Standardmaterial name:"clay" diffuse:(color 0 0 0)
        r.bg_color = color 0 0 0
        Plane length:400 width:400 material:(TamrixLightMtl intensity:1 twosidedEmission:true)
        viewport.setCamera (Freecamera pos:[0,0,100]))");
    settings().set(Prop::MTL_OVERRIDE_ENABLED, true);
    EXPECT_LT(render().center().g, 0.05f);

    MaterialOverrideDialog dialog(owner(), settings());
    String summary;
    dialog.onChange = [&] { summary = dialog.getSummaryText(); };
    dialog.show();
    settle();
    const HWND window = dialog.getHwnd();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(summary, u"Preserve...");

    click(GetDlgItem(window, PRESERVE_LIGHT));
    ASSERT_TRUE(pumpUntil([&] { return settings().get(Prop::MTL_OVERRIDE_PRESERVE_LIGHT).asBool(); }));
    EXPECT_EQ(summary, u"Preserve [Light]");
    EXPECT_GT(render().center().g, 0.5f);

    // A change from a script reaches the open dialog when its owner refreshes it.
    settings().set(Prop::MTL_OVERRIDE_PRESERVE_GLASS, true);
    settings().set(Prop::MTL_OVERRIDE_PRESERVE_LIGHT, false);
    dialog.updateFromSettings();
    EXPECT_EQ(IsDlgButtonChecked(window, PRESERVE_GLASS), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window, PRESERVE_LIGHT), BST_UNCHECKED);
    EXPECT_EQ(summary, u"Preserve [Glass]");
    EXPECT_LT(render().center().g, 0.05f);
}

TEST_F(OverrideDialog, ANodePickedForTheExclusionListEscapesTheOverrideUntilUndone) {
    script(R"(
        r.mtlOverride = Standardmaterial name:"clay" diffuse:(color 0 0 0)
        r.bg_color = color 0 0 0
        Plane name:"Lamp" length:400 width:400 material:(TamrixLightMtl intensity:1 twosidedEmission:true)
        Box name:"Far" pos:[500,0,0]
        viewport.setCamera (Freecamera pos:[0,0,100]))");
    settings().set(Prop::MTL_OVERRIDE_ENABLED, true);
    EXPECT_LT(render().center().g, 0.05f);
    {
        const ListAnswer picksTheLamp(u"Exclude/Include", {{u"Lamp"}}, false);
        Utils::editIncludeExcludeList(settings().getPblock(), RendererParam::MTL_OVERRIDE_EXCLUDE,
                                      Prop::MTL_OVERRIDE_INCLUDE_MODE);
    }
    EXPECT_GT(render().center().g, 0.5f);
    theHold.Undo();
    EXPECT_LT(render().center().g, 0.05f);
}

TEST_F(OverrideDialog, TheSummaryNamesEveryKeptKindInItsOrder) {
    const Prop::Id all[] = {Prop::MTL_OVERRIDE_PRESERVE_DISPLACEMENT, Prop::MTL_OVERRIDE_PRESERVE_LIGHT,
                            Prop::MTL_OVERRIDE_PRESERVE_PORTAL, Prop::MTL_OVERRIDE_PRESERVE_UNSUPPORTED,
                            Prop::MTL_OVERRIDE_PRESERVE_GLASS};
    MaterialOverrideDialog dialog(owner(), settings());
    EXPECT_EQ(dialog.getSummaryText(), u"Preserve...");
    for (const Prop::Id id : all) {
        settings().set(id, true);
    }
    EXPECT_EQ(dialog.getSummaryText(), u"Preserve [Displace, Light, Portal, Unsupported, Glass]");
    settings().set(Prop::MTL_OVERRIDE_PRESERVE_LIGHT, false);
    settings().set(Prop::MTL_OVERRIDE_PRESERVE_UNSUPPORTED, false);
    EXPECT_EQ(dialog.getSummaryText(), u"Preserve [Displace, Portal, Glass]");
}

TEST_F(OverrideDialog, ClosingHidesTheWindowAndEveryDialogReopensWhereTheLastWas) {
    const RECT ownerFrame = frameOf(owner());
    POINT moved = {};
    SIZE size = {};
    {
        MaterialOverrideDialog dialog(owner(), settings());
        dialog.show();
        settle();
        const HWND window = dialog.getHwnd();
        RECT frame = frameOf(window);
        EXPECT_EQ(frame.left, ownerFrame.left + 10);
        EXPECT_EQ(frame.top, ownerFrame.top + 30);
        size = {frame.right - frame.left, frame.bottom - frame.top};

        SetWindowPos(window, nullptr, frame.left + 57, frame.top + 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        settle();
        closeWindow(window);
        ASSERT_TRUE(pumpUntil([&] { return !IsWindowVisible(window); }));
        EXPECT_TRUE(dialog.isCreated());
        dialog.show();
        settle();
        EXPECT_EQ(dialog.getHwnd(), window);
        EXPECT_TRUE(IsWindowVisible(window));
        frame = frameOf(window);
        moved = {frame.left, frame.top};
        EXPECT_EQ(moved.x, ownerFrame.left + 67);
    }
    MaterialOverrideDialog again(owner(), settings());
    again.show();
    settle();
    const RECT frame = frameOf(again.getHwnd());
    EXPECT_EQ(frame.left, moved.x);
    EXPECT_EQ(frame.top, moved.y);
    EXPECT_EQ(frame.right - frame.left, size.cx);
    EXPECT_EQ(frame.bottom - frame.top, size.cy);
}

// A dialog of every kind of control that the base places.
enum { IDD_PROBE = 7901, IDC_FLAG = 7902, IDC_NAME, IDC_APPLY, IDC_PLAIN };

const DialogResource
    PROBE_DIALOG(IDD_PROBE, u"Probe",
                 {
                     Dlg::checkBox(IDC_FLAG, u"Ruled"),
                     Dlg::row({Dlg::label(u"Name:"), Dlg::custEdit(IDC_NAME).fills()}),
                     Dlg::row({Dlg::custButton(IDC_APPLY, u"Apply"), Dlg::pushButton(IDC_PLAIN, u"Plain")}),
                 },
                 220);

class ProbeDialog final : public MaxDialog {
public:
    explicit ProbeDialog(IMaxSettings& settings)
        : MaxDialog(GetCOREInterface()->GetMAXHWnd(), true, IDD_PROBE, settings, &position) {}

    Textedit* name = nullptr;
    int clicks = 0;
    std::vector<int> commands;

private:
    void onClose() override { close(true); }
    void createControls() override {
        addCheckbox(Prop::MTL_OVERRIDE_PRESERVE_PORTAL, IDC_FLAG, u"");
        name = &addTextedit(Prop::GI_CACHE_FILENAME, IDC_NAME, u"The file");
        addNonRolloutButton(
            IDC_APPLY, [this] { ++clicks; }, u"Apply it");
        for (const auto& [property, widget] : getWidgetsByProperty()) {
            widget->updateControl(getSettings(), 0);
        }
    }
    void onCommand(const WPARAM wParam, LPARAM) override { commands.push_back(LOWORD(wParam)); }

    static inline Optional<Pixel> position;
};

using DialogBase = OverrideDialog;

TEST_F(DialogBase, WidgetsWriteOnlyWhatTheUserChangedAndEveryCommandReachesTheDialog) {
    settings().set(Prop::GI_CACHE_FILENAME, String(u"a.cache"));
    ProbeDialog dialog(settings());
    dialog.show();
    settle();
    const HWND window = dialog.getHwnd();
    ICustEdit* const edit = GetICustEdit(GetDlgItem(window, IDC_NAME));
    MSTR text;
    edit->GetText(text);
    EXPECT_EQ(std::u16string(text.data()), u"a.cache");

    // Enter in an edit on a dialog stores nothing until the dialog asks, and not while the edit has the focus.
    click(GetDlgItem(window, IDC_NAME));
    pressKey("ctrl+a");
    typeText("b.cache");
    pressKey("Return");
    settle();
    EXPECT_EQ(settings().get(Prop::GI_CACHE_FILENAME).asString(), u"a.cache");
    dialog.name->updateSettings(settings(), 0);
    EXPECT_EQ(settings().get(Prop::GI_CACHE_FILENAME).asString(), u"a.cache");
    SetFocus(GetDlgItem(window, IDC_FLAG));
    settle();
    dialog.name->updateSettings(settings(), 0);
    EXPECT_EQ(settings().get(Prop::GI_CACHE_FILENAME).asString(), u"b.cache");
    ReleaseICustEdit(edit);

    // A click on a control without a widget still reaches the dialog; the button runs its callback on a click only.
    click(GetDlgItem(window, IDC_PLAIN));
    click(GetDlgItem(window, IDC_APPLY));
    settle();
    EXPECT_EQ(dialog.clicks, 1);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_RIGHTCLICK), 0);
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_NE(std::find(dialog.commands.begin(), dialog.commands.end(), IDC_PLAIN), dialog.commands.end());

    // Greying a widget by its control or its property.
    dialog.enableProperty(Prop::MTL_OVERRIDE_PRESERVE_PORTAL, false);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_FLAG)));
    dialog.enableControl(IDC_FLAG, true);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_FLAG)));
    dialog.enableControl(4444, false);
}

TEST_F(DialogBase, ACheckBoxThatShowsTheStoredStateWritesNothing) {
    settings().set(Prop::MTL_OVERRIDE_PRESERVE_PORTAL, true);
    ProbeDialog dialog(settings());
    dialog.show();
    settle();
    EXPECT_EQ(IsDlgButtonChecked(dialog.getHwnd(), IDC_FLAG), BST_CHECKED);
    Checkbox box(Prop::MTL_OVERRIDE_PRESERVE_PORTAL, dialog.getHwnd(), IDC_FLAG);
    // Reading back the control over a store whose value it already shows is no write: a String here would throw.
    box.updateSettings(settings(), 0);
    EXPECT_TRUE(settings().get(Prop::MTL_OVERRIDE_PRESERVE_PORTAL).asBool());
    Checkbox wrongType(Prop::GI_CACHE_FILENAME, dialog.getHwnd(), IDC_FLAG);
    EXPECT_THROW(wrongType.updateControl(settings(), 0), Exception);
}

} // namespace
} // namespace Testing
