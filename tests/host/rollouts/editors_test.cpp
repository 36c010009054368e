#include "tests/host/rollouts/lanterntest.h"

#include <host/atmosphere.h>
#include <host/interface.h>
#include <host/light.h>
#include <host/paramdialogs.h>
#include <host/rollup.h>
#include <host/uvgen.h>
#include <windows/display.h>

using namespace HostStandin;
using namespace Lantern;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

using Editors = LanternTest;

namespace {

/// Read from the screen, once the rollup's last arrangement has reached it.
RECT placeOf(const RolloutControl& control) {
    settle();
    RECT place = {};
    GetWindowRect(control.window, &place);
    return place;
}

} // namespace

TEST_F(Editors, RolloutsFollowTheTemplateAndThenTheTable) {
    const Rollouts ui(*lantern);
    settle();
    EXPECT_THAT(ui.titles(), ElementsAre(u"Lantern", u"Shade", u"Links"));
    EXPECT_THAT(ui.closedAtFirst(), ElementsAre(u"Links"));

    const RolloutControl fromTheTop[] = {
        ui.param(ON),   ui.param(WATTS),        ui.param(BULBS), ui.param(TILT),         ui.param(OFFSET),
        ui.param(FUEL), ui.control(IDC_DOUBLE), ui.param(SHAPE), ui.control(u"Pane 2:"), ui.param(AIM)};
    for (std::size_t i = 1; i < std::size(fromTheTop); ++i) {
        EXPECT_LE(placeOf(fromTheTop[i - 1]).bottom, placeOf(fromTheTop[i]).top) << i;
    }
    EXPECT_EQ(placeOf(ui.param(WATTS)).left, placeOf(ui.param(BULBS)).left);
    EXPECT_EQ(ui.control(IDC_WATTS_EDIT).tooltip(), u"Power drawn");

    block->SetValue(ON, 0, FALSE);
    EXPECT_FALSE(ui.control(u"Watts:").isEnabled());
    EXPECT_FALSE(ui.control(IDC_WATTS_EDIT).isEnabled());
}

TEST_F(Editors, ARolloutStaysAsTheUserLeftIt) {
    {
        const Rollouts ui(*lantern);
        settle();
        click(pointIn(ui.page(u"Shade"), 60, -10));
        EXPECT_FALSE(ui.param(SHAPE).isVisible());
    }
    EXPECT_THAT(Rollouts(*lantern).closedAtFirst(), ElementsAre(u"Shade"));
}

TEST_F(Editors, ClosingAPanelOfAScrolledPageKeepsEveryBarInSightAndWithinReach) {
    const Rollouts ui(*lantern);
    IRollupWindow& rollup = *GetCOREInterface()->GetCommandPanelRollup();
    for (int i = 0; i < rollup.GetNumPanels(); ++i) {
        rollup.SetPanelOpen(i, TRUE);
    }
    settle();
    const HWND page = ui.page(u"Lantern");
    const HWND view = GetParent(GetParent(page));
    RECT shown = {};
    GetWindowRect(view, &shown);
    ASSERT_GT(rollup.GetContentSize().cy, shown.bottom - shown.top) << "the page must scroll";
    for (int turn = 0; turn < 40; ++turn) {
        click(pointIn(view, 8, 30), MouseButton::WHEEL_DOWN);
    }
    settle();
    ASSERT_LT(placeOf(RolloutControl(page)).top, shown.top) << "scrolled down";

    // What is left fits: the page goes back to its top, and every bar is where it is drawn.
    click(pointIn(ui.page(u"Shade"), 60, -10));
    settle();
    ASSERT_FALSE(rollup.IsPanelOpen(1));
    ASSERT_LE(rollup.GetContentSize().cy, shown.bottom - shown.top);
    EXPECT_GE(placeOf(RolloutControl(page)).top, shown.top);
    click(pointIn(page, 60, -10));
    settle();
    EXPECT_FALSE(rollup.IsPanelOpen(0)) << "a click on the first bar reaches it";
    EXPECT_FALSE(ui.param(ON).isVisible());
}

TEST_F(Editors, AMapOfItsOwnIsSortedInByItsCategory) {
    const Rollouts ui(*lantern);
    const TargetLock other(CloneRefHierarchy(block));
    IParamMap2* map = CreateCPParamMap2(SHADE, static_cast<IParamBlock2*>(other.get()), ip, nullptr, 0, u"First", 0,
                                        nullptr, ROLLUP_CAT_STANDARD - 1);
    map->GetIRollup()->Hide(2);
    EXPECT_THAT(ui.titles(), ElementsAre(u"First", u"Lantern", u"Links"));
    DestroyCPParamMap2(map);
    EXPECT_THAT(ui.titles(), ElementsAre(u"Lantern", u"Links"));
}

TEST_F(Editors, TheCommandPanelFollowsTheSelection) {
    INode* box = createNode(u"Box");
    const Rollouts ui(*lantern);
    {
        const ListAnswer user(u"Select From Scene", {{box->GetName()}});
        ui.control(u"By Name...").click();
    }
    EXPECT_THAT(ui.titles(), ElementsAre(u"Box Parameters"));
    EXPECT_EQ(block->GetMap(MAIN), nullptr);
    ip->DeleteNode(box);
    EXPECT_THAT(ui.titles(), IsEmpty());
}

TEST_F(Editors, TheMaterialEditorGoesDownToMapsAndBackAndClosesWithItsMaterial) {
    auto* material = static_cast<Mtl*>(ClassDirectory::GetInstance().FindClass(u"Standardmaterial")->Create());
    const Texmap* checker = newChecker();
    const Rollouts ui(*material);
    const auto clickSlot = [&] {
        PostMessageW(windowOf(Editor::MATERIAL_EDITOR), WM_TEXMAP_BUTTON, 1, reinterpret_cast<LPARAM>(material));
        pumpPending();
    };
    {
        const ListAnswer user(u"Material/Map Browser", {{u"Squares ( Checker )"}});
        clickSlot();
    }
    EXPECT_EQ(material->GetSubTexmap(1), checker);
    clickSlot();
    EXPECT_EQ(ui.edited(), checker);
    ui.control(u"Go to Parent").click();
    EXPECT_EQ(ui.edited(), material);

    theHold.Flush();
    material->DeleteMe();
    EXPECT_FALSE(ip->IsMtlDlgShowing());
}

TEST_F(Editors, ADialogWithASecondaryOneCanBeGivenAnotherThing) {
    struct Params final : IMtlParams {
        TimeValue GetTime() override { return 0; }
        void MtlChanged() override {}
        IRollupWindow* GetMtlEditorRollup() override { return GetCOREInterface()->GetCommandPanelRollup(); }
    } params;
    Texmap* first = newChecker();
    const TargetLock second(CloneRefHierarchy(first));
    auto* dialog = dynamic_cast<IAutoMParamDlg*>(first->CreateParamDlg(nullptr, &params));
    dialog->AddDlg(first->GetTheUVGen()->CreateParamDlg(nullptr, &params));
    EXPECT_EQ(params.GetMtlEditorRollup()->GetPanelTitle(1), u"Coordinates");

    dialog->SetThing(second.get());
    EXPECT_EQ(first->GetParamBlock(0)->GetMap(), nullptr);
    EXPECT_NE(second.get()->GetParamBlock(0)->GetMap(), nullptr);
    dialog->DeleteThis();
    EXPECT_EQ(params.GetMtlEditorRollup()->GetNumPanels(), 0);
}

TEST_F(Editors, AnEffectShowsItsRolloutsInAnEditorOfItsOwn) {
    /// Borrows the lantern's block.
    struct Glow final : SpecialFX {
        explicit Glow(IParamBlock2* block) : block(block) {}
        IParamBlock2* GetParamBlock(int) override { return block; }
        int NumParamBlocks() override { return 1; }
        RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
            return REF_SUCCEED;
        }
        SFXParamDlg* CreateParamDialog(IRendParams* params) override {
            return block->GetDesc()->Header().classDesc->CreateParamDialogs(params, this);
        }
        IParamBlock2* block;
    };
    const Rollouts ui(*new Glow(block));
    ui.param(BULBS).type(u"5");
    EXPECT_EQ(block->GetInt(BULBS), 5);
    settle();
    closeWindow(windowOf(Editor::EFFECT_EDITOR));
    ASSERT_TRUE(pumpUntil([] { return !windowOf(Editor::EFFECT_EDITOR); }));
    EXPECT_EQ(block->GetMap(MAIN), nullptr);
}

TEST_F(Editors, ControlsThatAreScrolledIntoViewStayThereWhenClicked) {
    const Rollouts ui(*lantern);
    const HWND window = windowOf(Editor::COMMAND_PANEL);
    SetWindowPos(window, HWND_TOP, 50, 50, 360, 300, SWP_NOZORDER);
    settle();
    const auto addButton = [&] { return centerOf(ui.control(IDC_ADD).window); };
    for (int turn = 0; turn < 40 && addButton().y > pointIn(window, 0, 295).y; ++turn) {
        click(pointIn(window, 3, 200), MouseButton::WHEEL_DOWN);
    }
    const POINT before = addButton();
    click(before);
    EXPECT_TRUE(ui.control(IDC_ADD).isChecked());
    EXPECT_EQ(addButton().y, before.y);
}

TEST_F(Editors, TheExclusionDialogChangesItsListOnlyOnOk) {
    INode* box = createNode(u"Box");
    ExclList list;
    list.AddNode(lantern);
    {
        const ListAnswer cancels(u"Exclude/Include", std::nullopt);
        EXPECT_FALSE(ip->DoExclusionListDialog(&list));
        EXPECT_THAT(cancels.offered(), ElementsAre(box->GetName(), lantern->GetName()));
        EXPECT_EQ(list[0], lantern);
    }
    const ListAnswer includesTheBox(u"Exclude/Include", {{box->GetName()}}, true);
    EXPECT_TRUE(ip->DoExclusionListDialog(&list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], box);
    EXPECT_TRUE(list.TestFlag(NT_INCLUDE));
}
