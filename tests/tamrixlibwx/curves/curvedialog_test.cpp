#include "tamrixlibwx/curves/curvepanel.h"
#include "tamrixlibwx/widgets/button.h"
#include "tests/support/common/folders.h"
#include "tests/tamrixlibwx/curves/curveowner.h"

#include <windows/desktoprecords.h>
#include <windows/toolkit.h>

#include <filesystem>
#include <fstream>

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using enum CurveChannel;

namespace {

constexpr auto LINEAR = CurveInterpolation::PiecewiseLinear;

class CurveDialogs : public WidgetTest {
protected:
    void open(const Flags<Wx::CurveDialogFeature> features = {}) {
        owner->features = features;
        dialog = new Wx::CurveDialog(frame, GuiSkin(), u"Curves", owner->curves, owner);
        settle();
        editor = findAll<Wx::CurvePanel>(dialog).at(0);
        const auto boxes = findAll<Wx::ComboBox>(dialog);
        std::tie(channelBox, interpolationBox, histogramBox) = std::tie(boxes.at(0), boxes.at(1), boxes.at(2));
    }

    void press(const wxString& label) { click(centerOf(findLabelled(dialog, label))); }

    /// Presses a button that asks for a file, and names this one.
    void pressFor(const wxString& label, const std::filesystem::path& file, WindowsStandin::ScriptedUser& user) {
        user.willPickFiles({file.u16string()});
        press(label);
    }

    const std::filesystem::path folder = newScratchFolder();
    const Curve bent = curveThrough({{0.f, 0.f}, {0.25f, 0.5f}, {1.f, 1.f}}, LINEAR);
    const SharedPtr<CurveOwner> owner = makeShared<CurveOwner>();
    Wx::CurveDialog* dialog = nullptr;
    Wx::CurvePanel* editor = nullptr;
    Wx::ComboBox* channelBox = nullptr;
    Wx::ComboBox* interpolationBox = nullptr;
    Wx::ComboBox* histogramBox = nullptr;
};

TEST_F(CurveDialogs, AnEditedCurveIsSavedAndLoadedAgain) {
    WindowsStandin::ScriptedUser user;
    open();
    choose(channelBox, 1);
    drag(pointIn(editor, 133, 133), pointIn(editor, 69, 133));
    pressFor("Save", folder / "red.acv", user);

    press("Reset");
    EXPECT_TRUE(owner->curves[Red].isIdentity());
    choose(interpolationBox, 1);
    owner->changed.clear();
    pressFor("Load", folder / "red.acv", user);
    EXPECT_THAT(owner->changed, ElementsAre(Master, Red, Green, Blue));
    EXPECT_EQ(owner->curves[Red], curveThrough({{0.f, 0.f}, {63 / 255.f, 127 / 255.f}, {1.f, 1.f}}, LINEAR));
    EXPECT_TRUE(owner->curves[Master].isIdentity());
    EXPECT_THAT(user.messageBoxes(), IsEmpty());
}

TEST_F(CurveDialogs, FilesThatFailGiveTheirMessagesAndChangeNothing) {
    WindowsStandin::ScriptedUser user;
    std::ofstream(folder / "damaged.acv") << std::string("\0\4\0\4\0\2\0", 7);
    open();
    press("Load");
    press("Save");
    EXPECT_THAT(user.messageBoxes(), IsEmpty()) << "the user cancelled";

    pressFor("Load", folder / "damaged.acv", user);
    pressFor("Save", folder / "missing/curves.acv", user);
    const auto boxes = user.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, u"Tamrix Renderer Error");
    EXPECT_EQ(boxes[0].text, u"Cannot load curves from a file.");
    EXPECT_EQ(boxes[1].text, u"Cannot save curves into a file.");
    EXPECT_THAT(owner->changed, IsEmpty());
}

TEST_F(CurveDialogs, ADamagedFileIsToldInABoxThatItsButtonCloses) {
    const std::filesystem::path damaged = folder / "damaged.acv";
    std::ofstream(damaged) << std::string("\0\4\0\1", 4);
    open();
    const When files(isSystemDialogOpen, [&] {
        pressKey("ctrl+l");
        typeText(damaged.string());
        // The dialog reads its folder in the background, and accepts nothing before.
        EXPECT_TRUE(pumpUntil([] {
            pressKey("Return");
            return !isSystemDialogOpen();
        }));
    });
    bool told = false;
    const When message = whenDialogOpens(u"Tamrix Renderer Error", [&](wxWindow* box) {
        told = true;
        offerScreenshot(box, "curvedialog-error");
        click(centerOf(findLabelled(box, "OK")));
    });
    // It returns once the box has been closed.
    press("Load");
    EXPECT_TRUE(told);
    EXPECT_THAT(owner->changed, IsEmpty());
}

TEST_F(CurveDialogs, TheInterpolationShownIsThatOfTheSelectedCurve) {
    owner->curves[Master] = bent;
    owner->curves[Blue] = bent;
    open();
    EXPECT_EQ(interpolationBox->getSelectedIndex(), 1);
    choose(channelBox, 2);
    EXPECT_EQ(interpolationBox->getSelectedIndex(), 0);
    choose(channelBox, 3);
    EXPECT_EQ(interpolationBox->getSelectedIndex(), 1);

    const wxWindow* const resetAll = findLabelled(dialog, "Reset All");
    const wxWindow* const reset = resetAll->GetGrandParent();
    pressMouse(centerOf(reset));
    ASSERT_TRUE(pumpUntil([&] { return resetAll->GetParent()->IsShown(); }));
    moveMouse(pointIn(reset, 30, 36));
    releaseMouse();
    EXPECT_EQ(owner->curves, ColorCurve());
    EXPECT_EQ(interpolationBox->getSelectedIndex(), 0);
}

TEST_F(CurveDialogs, PickTogglesAndEqualizeEditsTheMasterCurve) {
    owner->curves[Red] = bent;
    open({Wx::CurveDialogFeature::PICK, Wx::CurveDialogFeature::EQUALIZE});
    EXPECT_FALSE(dialog->isPicking());
    press("Pick");
    EXPECT_TRUE(dialog->isPicking());

    choose(channelBox, 1);
    press("Equalize");
    EXPECT_THAT(owner->changed, ElementsAre(Master));
    EXPECT_NEAR(owner->curves[Master](1.f), 0.75f, 0.01f) << "three quarters of a ramp lie in its first half";
    EXPECT_EQ(histogramBox->getSelectedIndex(), 2);
    EXPECT_TRUE(shows(dialog, 3, 3, GuiSkin().background));
    offerScreenshot(dialog, "curvedialog");
}

TEST_F(CurveDialogs, ThePlotFollowsTheWindowsSizeWithNothingCutOff) {
    open({Wx::CurveDialogFeature::PICK});
    EXPECT_EQ(editor->GetSize(), wxSize(266, 266));
    dialog->SetClientSize(dialog->GetClientSize() + wxSize(50, 50));
    ASSERT_TRUE(pumpUntil([&] { return editor->GetSize() == wxSize(316, 316); }));
    EXPECT_EQ(owner->requests.back().binCount, 306);

    dialog->SetClientSize(dialog->GetMinClientSize());
    ASSERT_TRUE(pumpUntil([&] { return editor->GetSize().x < 266; }));
    settle();
    offerScreenshot(dialog, "curvedialog-small");
    EXPECT_TRUE(dialog->GetClientRect().Contains(findLabelled(dialog, "Pick")->GetRect()));
    EXPECT_EQ(findLabelled(dialog, "Pick")->GetSize(), wxSize(73, 24));
}

TEST_F(CurveDialogs, ClosingTellsTheOwnerOfEveryWindowAndOfThePlace) {
    open();
    EXPECT_FALSE(dialog->isPicking());
    EXPECT_THROW(findLabelled(dialog, "Equalize"), std::runtime_error);
    EXPECT_EQ(owner->windows.size(), 4u);
    closeWindow(GetHwndOf(dialog));
    EXPECT_TRUE(pumpUntil([&] { return owner->windows.empty(); }));
    EXPECT_EQ(owner->position, wxPoint(200, 120));
}

} // namespace
