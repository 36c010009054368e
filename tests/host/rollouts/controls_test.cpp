#include "tests/host/rollouts/lanterntest.h"

#include <host/colorpicker.h>
#include <host/custcontrols.h>
#include <host/mainwindow.h>
#include <host/subsystem.h>
#include <host/units.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>

using namespace Lantern;
using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Controls = LanternTest;

TEST_F(Controls, SpinnersTakeTypedNumbersInShownUnitsWithinTheirRange) {
    SetDisplayUnit(UNITS_METERS);
    const Rollouts ui(*lantern);
    const struct {
        ParamID id;
        const MCHAR* typed;
        float stored;
        const MCHAR* shown;
    } CASES[] = {
        {WATTS, u"12,5", 12.5f, u"12.5"}, {WATTS, u"watts", 12.5f, u"12.5"},      {WATTS, u"nan", 12.5f, u"12.5"},
        {WATTS, u"1e9", 500.f, u"500.0"}, {WATTS, u"0.00002", 2e-5f, u"0.00002"}, {BULBS, u"2.6", 3.f, u"3"},
        {BULBS, u"-4", 1.f, u"1"},        {TILT, u"90", DegToRad(90.f), u"90.0"}, {RADIUS, u"1.5", 150.f, u"1.5m"},
    };
    for (const auto& [id, typed, stored, shown] : CASES) {
        ui.param(id).type(typed);
        EXPECT_FLOAT_EQ(block->GetFloat(id), stored) << MSTR(typed).ToUTF8();
        EXPECT_EQ(ui.param(id).text(), shown);
    }
    ui.param(OFFSET, 1).type(u"4");
    EXPECT_EQ(block->GetPoint3(OFFSET), Point3(0.f, 4.f, 0.f));
}

TEST_F(Controls, EnteringTheRoundedTextLeavesTheValueAlone) {
    block->SetValue(WATTS, 0, 1.23456f);
    const Rollouts ui(*lantern);
    ui.param(WATTS).type(ui.param(WATTS).text());
    EXPECT_EQ(block->GetFloat(WATTS), 1.23456f);
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

TEST_F(Controls, ADragIsOneUndoStepWithWhatTheProcedureAddsAndARightClickCancelsIt) {
    const Rollouts ui(*lantern);
    settle();
    const POINT upArrow = pointIn(ui.param(WATTS).window, 6, 4);
    pressMouse(upArrow);
    moveMouse({upArrow.x, upArrow.y - 10});
    moveMouse({upArrow.x, upArrow.y - 19});
    releaseMouse();
    EXPECT_FLOAT_EQ(block->GetFloat(WATTS), 62.f);
    EXPECT_FLOAT_EQ(block->GetFloat(LUMENS), 620.f);
    EXPECT_THAT(theHold.UndoNames(), ElementsAre(u"Parameter Change"));
    theHold.Undo();
    EXPECT_EQ(block->GetFloat(LUMENS), 600.f);

    pressMouse(upArrow);
    moveMouse({upArrow.x, upArrow.y - 10});
    click({upArrow.x, upArrow.y - 10}, MouseButton::RIGHT);
    releaseMouse();
    EXPECT_EQ(ui.param(WATTS).text(), u"60.0");
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

TEST_F(Controls, TypingSurvivesARepaintAndIsEnteredByAClickElsewhere) {
    const Rollouts ui(*lantern);
    settle();
    click(ui.control(IDC_WATTS_EDIT).window);
    EXPECT_FALSE(AcceleratorsEnabled());
    pressKey("ctrl+a");
    typeText("7");
    block->SetValue(BULBS, 0, 2);
    typeText("5");
    click(ui.control(IDC_DOUBLE).window);
    EXPECT_EQ(block->GetFloat(WATTS), 75.f);
    EXPECT_EQ(ui.param(BULBS).text(), u"4");
    EXPECT_TRUE(AcceleratorsEnabled());
}

TEST_F(Controls, ChoicesTextsAndFilesGoBothWays) {
    const Rollouts ui(*lantern);
    ui.param(SHAPE).choose(u"Cone");
    ui.param(FUEL, 1).click();
    ui.param(LABEL).type(u"porch");
    ui.param(LABEL).type(u"is refused");
    WindowsStandin::ScriptedUser user;
    user.willPickFiles({u"C:\\lights\\spot.ies"});
    ui.param(PROFILE).click();

    EXPECT_EQ(block->GetInt(SHAPE), 3);
    EXPECT_EQ(block->GetInt(FUEL), 20);
    EXPECT_EQ(ui.param(LABEL).text(), u"porch");
    EXPECT_EQ(MSTR(block->GetStr(PROFILE)), u"C:\\lights\\spot.ies");
    EXPECT_EQ(ui.param(PROFILE).text(), u"spot.ies");
    EXPECT_THAT(theHold.UndoNames(), SizeIs(4));

    while (theHold.Undo()) {
    }
    EXPECT_EQ(ui.param(SHAPE).text(), u"Ball");
    EXPECT_TRUE(ui.param(FUEL, 0).isChecked());
    EXPECT_FALSE(ui.param(FUEL, 1).isChecked());
    EXPECT_EQ(ui.param(LABEL).text(), u"");
    EXPECT_EQ(ui.param(PROFILE).text(), u"None");
}

TEST_F(Controls, MapsAreBrowsedDraggedClearedAndOpened) {
    const Rollouts ui(*lantern);
    {
        const ListAnswer user(u"Material/Map Browser", {{u"Checker"}});
        ui.param(PATTERN).click();
        EXPECT_THAT(user.offered(), testing::Not(Contains(u"Standardmaterial")));
    }
    Texmap* checker = block->GetTexmap(PATTERN);
    ASSERT_NE(checker, nullptr);

    settle();
    drag(centerOf(ui.param(PATTERN).window), centerOf(ui.param(PANES, 1).window));
    EXPECT_EQ(block->GetTexmap(PANES, 0, 1), checker);
    EXPECT_EQ(ui.param(PANES, 1).text(), checker->GetFullName());
    EXPECT_FALSE(ui.param(PANES, 0).drop(*lantern));

    WindowsStandin::ScriptedUser user;
    user.willChoose(u"Clear");
    ui.param(PATTERN).rightClick();
    EXPECT_EQ(ui.param(PATTERN).text(), u"None");

    ui.param(PANES, 1).click();
    EXPECT_EQ(editedIn(HostStandin::Editor::MATERIAL_EDITOR), checker);
}

TEST_F(Controls, NodesArePickedListedAndRemovedButNeverInALoop) {
    INode* box = createNode(u"Box");
    INode* ball = createNode(u"Sphere");
    const Rollouts ui(*lantern);
    EXPECT_FALSE(ui.param(AIM).pick(*lantern));
    EXPECT_TRUE(ui.param(AIM).pick(*box));
    EXPECT_FALSE(ui.param(AIM).isChecked());
    box->SetName(u"Crate");
    EXPECT_EQ(ui.param(AIM).text(), u"Crate");

    EXPECT_TRUE(ui.control(IDC_ADD).pick(*box));
    EXPECT_FALSE(ui.control(IDC_ADD).pick(*box));
    EXPECT_TRUE(ui.control(IDC_ADD).pick(*ball));
    ui.param(LIT_NODES).selectRows({0});
    ui.control(IDC_REMOVE).click();
    EXPECT_THAT(ui.param(LIT_NODES).items(), ElementsAre(ball->GetName()));

    ip->SetCommandPanelTaskMode(TASK_MODE_CREATE);
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);
}

TEST_F(Controls, AnInterfaceOutlivesItsWindow) {
    ICustButton* button = nullptr;
    {
        const Rollouts ui(*lantern);
        EXPECT_EQ(GetICustButton(ui.param(WATTS).window), nullptr);
        button = GetICustButton(ui.control(IDC_DOUBLE).window);
    }
    settle();
    button->SetText(u"Gone");
    EXPECT_FALSE(button->IsEnabled());
    ReleaseICustButton(button);
}

TEST_F(Controls, ThePlainPickerEditsASwatchAndCancelTakesItBack) {
    const Rollouts ui(*lantern);
    ui.param(TINT).click();
    const HWND picker = FindWindowW(nullptr, u"Color Selector: tint");
    ASSERT_NE(picker, nullptr);
    constexpr int BLUE_SPINNER = 122;
    RolloutControl(GetDlgItem(picker, BLUE_SPINNER)).type(u"255");
    EXPECT_EQ(block->GetColor(TINT), Color(1.f, 0.5f, 1.f));

    RolloutControl(GetDlgItem(picker, IDCANCEL)).click();
    EXPECT_EQ(ui.param(TINT).color(), Color(1.f, 0.5f, 0.1f));
    EXPECT_FALSE(IsWindow(picker));
}

namespace {

/// A plug-in and its picker in one, without a window.
class FakePicker final : public ColPick, public ColorPicker {
public:
    static inline HSVCallback* client = nullptr;
    static inline AColor shown;

    ColorPicker* CreateColorPicker(HWND, const AColor color, IPoint2*, HSVCallback* callback, const MCHAR* name,
                                   BOOL) override {
        InstallNewCB(color, callback, name);
        return new FakePicker;
    }
    void InstallNewCB(const AColor color, HSVCallback* callback, const MCHAR*) override {
        shown = color;
        client = callback;
    }
    void ModifyColor(const AColor color) override { shown = color; }
    void Disconnect() override { std::exchange(client, nullptr)->BeingDestroyed({}); }
    void DeleteThis() override { delete this; }

    ColorPicker* CreateColorPicker(HWND, DWORD, IPoint2*, HSVCallback*, const MCHAR*, BOOL) override { return nullptr; }
    INT_PTR ModalColorPicker(HWND, AColor*, IPoint2*, HSVCallback*, const MCHAR*) override { return FALSE; }
    INT_PTR ModalColorPicker(HWND, DWORD*, IPoint2*, HSVCallback*, const MCHAR*) override { return FALSE; }
    INT_PTR Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0; }
    const MCHAR* ClassName() override { return u"Fake"; }
    Class_ID ClassID() override { return {}; }
    void ModifyColor(DWORD) override {}
    void SetNewColor(AColor, const MCHAR*) override {}
    void SetNewColor(DWORD, const MCHAR*) override {}
    void InstallNewCB(DWORD, HSVCallback*, const MCHAR*) override {}
    DWORD GetColor() override { return 0; }
    AColor GetAColor() override { return shown; }
    IPoint2 GetPosition() override { return {}; }
    RECT GetRect() override { return {}; }
    void RefreshUI() override {}
};

} // namespace

TEST_F(Controls, APickerPluginServesSwatchesUntilTheirRolloutCloses) {
    const HostStandin::BuiltInClass<FakePicker> pickerClass(COLPICK_CLASS_ID, {0x7E57, 0xC01}, u"FakePicker");
    {
        const Rollouts ui(*lantern);
        ui.param(TINT).click();
        ASSERT_NE(FakePicker::client, nullptr);
        FakePicker::client->ButtonDown();
        FakePicker::client->ColorChanged(AColor(0.f, 1.f, 0.f), FALSE);
        FakePicker::client->ColorChanged(AColor(0.f, 0.f, 1.f), TRUE);
        FakePicker::client->ButtonUp(TRUE);
        EXPECT_EQ(block->GetColor(TINT), Color(0.f, 0.f, 1.f));

        theHold.Undo();
        pumpPending();
        EXPECT_EQ(FakePicker::shown, AColor(1.f, 0.5f, 0.1f));
        FakePicker::client->ButtonDown();
    }
    EXPECT_EQ(FakePicker::client, nullptr);
    EXPECT_FALSE(theHold.Holding());
}
