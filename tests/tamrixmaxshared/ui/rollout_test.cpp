#include "tamrixlib/utility/translationtable.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/ui/nodelistbox.h"
#include "tamrixmaxshared/ui/tabrestorer.h"
#include "tamrixmaxshared/ui/tabspinner.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tests/support/common/failure.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/host/scenetest.h"

#include <host/animation.h>
#include <host/object.h>
#include <host/subsystem.h>
#include <host/viewportdriver.h>
#include <windows/desktoprecords.h>
#include <windows/input.h>

using namespace Testing;
using Tamrix::DlgProcBase;
using Tamrix::TranslationTable;
using testing::ElementsAre;
using testing::IsEmpty;
namespace Utils = Tamrix::Utils;

namespace {

enum : MapID { MAIN };
enum : ParamID { NODES = 1, WEIGHTS, SEEDS, EXCLUDED, INCLUDES, AMOUNT, ADVANCED, NAMES };
enum {
    IDD_MAIN = 40,
    IDC_LIST,
    IDC_PICK,
    IDC_REMOVE,
    IDC_EDIT_LIST,
    IDC_WEIGHT_EDIT,
    IDC_WEIGHT,
    IDC_EXCLUDED,
    IDC_PICK_EXCLUDED,
    IDC_HINT
};

class FlockProc final : public DlgProcBase {
public:
    struct Controls {
        Controls(const HWND dialog, IParamBlock2* block)
            : tooltips(dialog, nullptr),
              excluded(dialog, IDC_EXCLUDED, IDC_PICK_EXCLUDED, block, EXCLUDED, INCLUDES,
                       Utils::PickModeButton::Mode::ADD_SELECTION) {
            list.init(dialog, IDC_LIST, IDC_PICK, IDC_REMOVE, IDC_EDIT_LIST, block, NODES, {WEIGHTS, SEEDS});
            weight.init(dialog, IDC_WEIGHT_EDIT, IDC_WEIGHT);
            weight.link(list, WEIGHTS);
        }

        Utils::TooltipManager tooltips;
        Utils::IncludeExcludeButtons excluded;
        Utils::NodeListBox list;
        Utils::TabSpinner weight;
    };

    std::optional<Controls> controls;

private:
    void onInitDialog(TimeValue, IParamBlock2* block, const HWND dialog) override { controls.emplace(dialog, block); }
    void onDestroy(TimeValue, IParamBlock2*, HWND) override { controls.reset(); }

    void onPaint(const TimeValue t, IParamBlock2* block, const HWND dialog) override {
        controls->weight.showSelected(t);
        controls->excluded.updateCaption();
        Utils::setParamsEnabled(block, {AMOUNT}, !block->GetInt(ADVANCED));
        setControlVisible(dialog, IDC_HINT, block->GetInt(ADVANCED));
    }

    void onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (!controls->list.onCommand(command)) {
            controls->excluded.onCommand(command);
        }
    }

    void onSpinnerChange(const TimeValue t, IParamBlock2*, HWND, const WPARAM spinner, LPARAM) override {
        if (LOWORD(spinner) == controls->weight.getSpinnerId()) {
            controls->weight.storeSelected(t);
        }
    }

    void setTooltips(IParamMap2* map) override {
        Utils::setLocalizedTooltip(*Utils::getButton(map->GetHWnd(), IDC_PICK), u"Pick");
        controls->tooltips.addTooltip(IDC_LIST, TranslationTable::getInstance().getLocalized(u"Birds") + u"\n...");
    }
} flockProc;

class Flock final : public HelperObject {
public:
    Flock();

    Class_ID ClassID() override;
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

private:
    IParamBlock2* block = nullptr;
};

class NoDummies final : public PBValidator {
    BOOL Validate(PB2Value& value) override {
        return static_cast<INode*>(value.r)->GetObjectRef()->ClassName() != u"Dummy";
    }
} noDummies;

HostStandin::BuiltInClass<Flock> flockClass(HELPER_CLASS_ID, {0x7E57, 0xF10C}, u"Flock");
const ParamRow PARAMS[] = {
    nodeParam(NODES, u"nodes").table().validator(&noDummies).nodeListBox(MAIN, IDC_LIST),
    floatParam(WEIGHTS, u"weights", 1.f).table().range(0, 10).animatable(),
    intParam(SEEDS, u"seeds", 7).table(),
    nodeParam(EXCLUDED, u"excluded").table(),
    boolParam(INCLUDES, u"includes"),
    percentParam(AMOUNT, u"amount", 0.25f).spinner(MAIN).caption(u"Amount:").tooltip(u"Birds"),
    boolParam(ADVANCED, u"advanced").checkBox(MAIN).caption(u"Advanced"),
    stringParam(NAMES, u"names").table(),
};
ParamBlockDesc2 flockBlock({.classDesc = &flockClass, .rollouts = {{MAIN, IDD_MAIN, u"Flock", &flockProc}}}, PARAMS);

using namespace Dlg;
const DialogResource MAIN_DIALOG(IDD_MAIN, {
                                               param(NODES),
                                               row({custButton(IDC_PICK, u"+"), custButton(IDC_REMOVE, u"-"),
                                                    custButton(IDC_EDIT_LIST, u"[...]")}),
                                               row({label(u"Weight:"), spinner(IDC_WEIGHT_EDIT, IDC_WEIGHT)}),
                                               joined({custButton(IDC_EXCLUDED), smallButton(IDC_PICK_EXCLUDED, u"+")}),
                                               label(IDC_HINT, u"For experts"),
                                           });

Flock::Flock() {
    flockClass.MakeAutoParamBlocks(this);
}

Class_ID Flock::ClassID() {
    return flockClass.ClassID();
}

void Flock::BeginEditParams(IObjParam* ip, const ULONG flags, Animatable* prev) {
    flockClass.BeginEditParams(ip, this, flags, prev);
}

void Flock::EndEditParams(IObjParam* ip, const ULONG flags, Animatable* next) {
    flockClass.EndEditParams(ip, this, flags, next);
}

INode* named(const MCHAR* name, INode* node) {
    node->SetName(name);
    return node;
}

class SharedRollout : public HostTest {
protected:
    /// As "A=1/7" for each row: the node, its weight and its seed.
    std::vector<std::string> rows() const {
        EXPECT_EQ(block->Count(WEIGHTS), block->Count(NODES));
        EXPECT_EQ(block->Count(SEEDS), block->Count(NODES));
        std::vector<std::string> texts;
        for (int i = 0; i < block->Count(NODES); ++i) {
            const INode* node = block->GetINode(NODES, 0, i);
            texts.push_back((node ? MSTR(node->GetName()).ToUTF8() : "") + '=' +
                            std::to_string(block->GetInt(WEIGHTS, 0, i)) + '/' +
                            std::to_string(block->GetInt(SEEDS, 0, i)));
        }
        return texts;
    }

    /// Lists A, B and C with the weights 1, 2 and 3, and forgets how.
    void listAll() const {
        int row = 0;
        for (INode* node : {a, b, c}) {
            ui.control(IDC_PICK).pick(*node);
            block->SetValue(WEIGHTS, 0, row + 1, row);
            ++row;
        }
        theHold.Flush();
    }

    INode* const a = named(u"A", createNode(u"Box"));
    INode* const b = named(u"B", createNode(u"Box", {100.f, 0.f, 0.f}));
    INode* const c = named(u"C", createNode(u"Box", {200.f, 0.f, 0.f}));
    INode* const flock = named(u"Flock", createNode(u"Flock", {0.f, 0.f, 500.f}));
    IParamBlock2* const block = flock->GetObjectRef()->GetParamBlock(0);
    const Rollouts ui{*flock->GetObjectRef()};
    WindowsStandin::ScriptedUser user;
};

} // namespace

TEST_F(SharedRollout, APickTakesTheWholeGroupOnceAndUndoesInOneStep) {
    INode* dummy = createNode(u"Dummy");
    ip->GroupNodes({a, b});
    ui.control(IDC_PICK).click();
    ViewExp& view = ip->GetActiveViewExp();
    HostStandin::click(view, HostStandin::pixelOf(view, {0.f, 0.f, 5.f}));
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "B=1/7")) << "the validator refuses the group's head";
    EXPECT_THAT(ui.param(NODES).items(), ElementsAre(u"A", u"B"));
    EXPECT_FALSE(ui.control(IDC_PICK).pick(*a));
    EXPECT_FALSE(ui.control(IDC_PICK).pick(*dummy));
    EXPECT_THAT(theHold.UndoNames(), ElementsAre(u"Add to list"));

    theHold.Undo();
    EXPECT_THAT(rows(), IsEmpty());
    theHold.Redo();
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "B=1/7"));
}

TEST_F(SharedRollout, ADependencyLoopIsRefusedWithItsMessage) {
    ui.control(IDC_PICK).pick(*flock);
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(MSTR(user.messageBoxes()[0].caption), u"Tamrix warning");
    EXPECT_THAT(MSTR(user.messageBoxes()[0].text).ToUTF8(),
                testing::StartsWith("Cannot add object 'Flock' - it would create a dependency loop.\n\nThis is"));
}

TEST_F(SharedRollout, OneButtonPicksAtATimeAndOnlyWhileItsRolloutIsOpen) {
    ui.control(IDC_PICK).click();
    ui.control(IDC_PICK_EXCLUDED).click();
    EXPECT_FALSE(ui.control(IDC_PICK).isChecked());
    ui.control(IDC_PICK_EXCLUDED).click();
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);

    ip->SetCommandModeID(CID_PLAYANIMATION);
    ui.control(IDC_PICK).click();
    EXPECT_FALSE(ui.control(IDC_PICK).isChecked());
    ip->SetCommandModeID(CID_OBJSELECT);

    ui.control(IDC_PICK).click();
    EXPECT_NE(ip->GetCurPickMode(), nullptr);
    closeEditor(HostStandin::Editor::COMMAND_PANEL);
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);
}

TEST_F(SharedRollout, RemovingKeepsTheTablesAlignedAndUndoBringsBackKeys) {
    listAll();
    {
        const AnimateSuspend restoresTheButton;
        AnimateOn();
        block->SetValue(WEIGHTS, 1000, 9.f, 0);
    }
    ui.control(IDC_REMOVE).click();
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());

    ui.param(NODES).selectRows({0, 2});
    ui.control(IDC_REMOVE).click();
    EXPECT_THAT(rows(), ElementsAre("B=2/7"));
    EXPECT_THAT(theHold.UndoNames(), ElementsAre(u"Remove from list"));
    theHold.Undo();
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "B=2/7", "C=3/7"));
    EXPECT_EQ(block->GetFloat(WEIGHTS, 1000, 0), 9.f);
}

TEST_F(SharedRollout, UndoLeadsBackThroughTheDeletionOfAListedNode) {
    listAll();
    undoably([&] { ip->DeleteNode(b); });
    user.willChoose(u"Clear list");
    ui.control(IDC_PICK).rightClick();
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(theHold.UndoNames().back(), u"Clear list");

    theHold.Undo();
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "=2/7", "C=3/7"));
    theHold.Undo();
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "B=2/7", "C=3/7"));
}

TEST_F(SharedRollout, TheMenuSelectsTheListedNodes) {
    ui.control(IDC_PICK).rightClick();
    EXPECT_THAT(user.menus().at(0).labels, ElementsAre(u"Select objects in scene", u"Add objects to scene selection"));
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);

    ui.control(IDC_PICK).pick(*a);
    ip->SelectNode(c);
    user.willChoose(u"Add objects to scene selection");
    ui.control(IDC_PICK).rightClick();
    EXPECT_THAT(Utils::getSelectedNodes(), ElementsAre(c, a));
    user.willChoose(u"Select objects in scene");
    ui.control(IDC_PICK).rightClick();
    EXPECT_THAT(Utils::getSelectedNodes(), ElementsAre(a));
}

TEST_F(SharedRollout, TheDialogKeepsTheEntriesOfNodesThatStay) {
    listAll();
    named(u"D", createNode(u"Box"));
    {
        const ListAnswer cancels(u"Exclude/Include", std::nullopt);
        ui.control(IDC_EDIT_LIST).click();
    }
    const ListAnswer answer(u"Exclude/Include", {{u"C", u"D", u"Flock"}});
    ui.control(IDC_EDIT_LIST).click();
    EXPECT_THAT(rows(), ElementsAre("C=3/7", "D=1/7"));
    EXPECT_EQ(user.messageBoxes().size(), 1u) << "for the loop";
    EXPECT_THAT(theHold.UndoNames(), ElementsAre(u"Change list content"));
    theHold.Undo();
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "B=2/7", "C=3/7"));
}

TEST_F(SharedRollout, TheCaptionCountsTheListAndItsFlagIsUndoneWithIt) {
    EXPECT_EQ(ui.control(IDC_EXCLUDED).text(), u"0 objects excluded...");
    ip->SelectNodeTab({a, b}, TRUE);
    ui.control(IDC_PICK_EXCLUDED).click();
    EXPECT_EQ(ui.control(IDC_EXCLUDED).text(), u"2 objects excluded...");
    EXPECT_FALSE(ui.control(IDC_PICK_EXCLUDED).isChecked());

    const ListAnswer answer(u"Exclude/Include", {{u"B"}}, true);
    ui.control(IDC_EXCLUDED).click();
    EXPECT_EQ(ui.control(IDC_EXCLUDED).text(), u"1 object included...");
    theHold.Undo();
    EXPECT_EQ(ui.control(IDC_EXCLUDED).text(), u"2 objects excluded...");
}

TEST_F(SharedRollout, TheTabSpinnerEditsOnlyOneConsistentEntry) {
    const RolloutControl weight = ui.control(IDC_WEIGHT);
    EXPECT_FALSE(weight.isEnabled());
    listAll();
    ui.param(NODES).selectRows({0, 1});
    EXPECT_FALSE(weight.isEnabled());
    EXPECT_EQ(weight.text(), u"");

    ui.param(NODES).selectRows({1});
    EXPECT_EQ(weight.text(), u"2.0");
    weight.type(u"50");
    EXPECT_THAT(rows(), ElementsAre("A=1/7", "B=10/7", "C=3/7"));
    EXPECT_THAT(theHold.UndoNames(), ElementsAre(u"Parameter Changed"));
    theHold.Undo();
    EXPECT_EQ(weight.text(), u"2.0");

    block->SetCount(SEEDS, 2);
    EXPECT_FALSE(weight.isEnabled());
}

TEST_F(SharedRollout, OnlyTablesOfNumbersAndNodesCanBeRecorded) {
    EXPECT_THAT(failureOf([&] { Utils::TabUndoScope(*block, {NODES, NAMES}, u"Step"); }), testing::StartsWith("STOP@"));
    EXPECT_FALSE(theHold.Holding());
    EXPECT_FALSE(theHold.IsSuspended());
}

TEST_F(SharedRollout, RulesRunOnEveryChangeAndSpinnersResetToTheirDefault) {
    ui.param(AMOUNT).type(u"80");
    SendMessageW(ui.param(AMOUNT).window, WM_RBUTTONDOWN, MK_CONTROL, 0);
    EXPECT_FLOAT_EQ(block->GetFloat(AMOUNT), 0.25f);

    EXPECT_FALSE(ui.control(IDC_HINT).isVisible());
    block->SetValue(ADVANCED, 0, TRUE);
    EXPECT_TRUE(ui.control(IDC_HINT).isVisible());
    EXPECT_FALSE(ui.param(AMOUNT).isEnabled());
}

TEST_F(SharedRollout, TooltipsFollowALanguageSwitch) {
    static constexpr std::string_view TABLE = "English,German\nBirds,Voegel\nPick,Waehlen\n";
    TranslationTable& translations = TranslationTable::getInstance();
    translations.registerResource({reinterpret_cast<const uint8_t*>(TABLE.data()), std::ssize(TABLE)});
    const auto tooltips = [&] {
        return std::vector{ui.param(AMOUNT).tooltip(), ui.control(IDC_PICK).tooltip(), ui.control(IDC_LIST).tooltip()};
    };
    EXPECT_THAT(tooltips(), ElementsAre(u"Birds", u"Pick", u"Birds\n..."));
    translations.switchLanguage(u"German");
    EXPECT_THAT(tooltips(), ElementsAre(u"Voegel", u"Waehlen", u"Voegel\n..."));
    translations.switchLanguage(u"English");

    // The record keeps the text that the tooltip was made with.
    const auto& records = flockProc.controls->tooltips.getTooltips();
    ASSERT_EQ(records.size(), 1u);
    const Tamrix::Detail::ControlTooltip& record = records.begin()->second;
    EXPECT_EQ(record.control, ui.control(IDC_LIST).window);
    EXPECT_EQ(record.controlId, IDC_LIST);
    EXPECT_EQ(std::u16string(record.text.cStr()), u"Birds\r\n...");
    std::array<char16_t, 64> className{};
    GetClassNameW(record.tooltip, className.data(), int(className.size()));
    EXPECT_EQ(std::u16string(className.data()), u"tooltips_class32");

    flockProc.controls->tooltips.setEnabled(false);
    EXPECT_THAT(tooltips(), ElementsAre(u"Birds", u"Pick", u""));
}
