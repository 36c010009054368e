#include "tamrixlibwx/colorpicker/colorpicker.h"
#include "tamrixlibwx/curves/gradientcontrol.h"
#include "tests/support/widgets/widgettest.h"

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;

namespace {

constexpr Hsv RED = {0.f, 1.f, 1.f};
constexpr Hsv GREEN = {120.f, 1.f, 1.f};
/// A black that blends like a dark blue.
constexpr Hsv NIGHT = {240.f, 1.f, 0.f};

/// The journal gets each reported gradient as "hue@percent" for each key.
class GradientControls : public WidgetTest {
protected:
    GradientControls() : control(add(new Wx::GradientControl(panel, {213, 30}, 0.f, 1.f))) {
        control->setGradient({{{RED, 0.f}, {GREEN, 0.5f}, {NIGHT, 1.f}}});
        control->setOnChangeCallback([this](const ColorGradient& gradient) {
            std::string keys;
            for (const auto& [color, position] : gradient.stops) {
                keys += std::to_string(std::lround(color.h)) + '@' + std::to_string(std::lround(100 * position)) + ' ';
            }
            note(keys);
        });
    }

    POINT marker(const int percent) const { return pointIn(control, 6 + 2 * percent, 24); }
    POINT strip(const int percent) const { return pointIn(control, 6 + 2 * percent, 8); }

    /// Double-clicks, makes the picker's colour cyan and ends it with one of its buttons. Answers the last report.
    std::string pickCyan(const POINT point, const wxString& button) {
        bool answered = false;
        const When user = whenDialogOpens(u"Set gradient control point color", [&](wxWindow* window) {
            auto& picker = dynamic_cast<Wx::ColorPicker&>(*window);
            picker.setColor(Rgb(0.f, 1.f, 1.f));
            picker.onColorChange(Rgb(0.f, 1.f, 1.f));
            click(centerOf(findLabelled(window, button)));
            journal.clear();
            answered = true;
        });
        doubleClick(point);
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        return journal.empty() ? "none" : journal.back();
    }

    Wx::GradientControl* control;
};

TEST_F(GradientControls, TheStripShowsItsRangeAndTheKeys) {
    EXPECT_TRUE(shows(control, 6, 8, {255, 0, 0}));
    EXPECT_TRUE(shows(control, 56, 8, {255, 255, 0}));
    EXPECT_TRUE(shows(control, 206, 8, {0, 0, 0}));
    EXPECT_TRUE(shows(control, 5, 8, {68, 68, 68}));
    EXPECT_TRUE(shows(control, 106, 26, {0, 255, 0}));
    control->setMinMaxPosition(0.f, 0.5f);
    EXPECT_TRUE(shows(control, 106, 8, {255, 255, 0}));
}

TEST_F(GradientControls, AKeyIsDraggedPastItsNeighbourAndReportedAtTheRelease) {
    pressMouse(marker(0));
    moveMouse(marker(60));
    moveMouse(marker(80));
    EXPECT_TRUE(journal.empty());
    releaseMouse();
    drag(marker(50), pointIn(control, -10, 24));
    EXPECT_THAT(journal, ElementsAre("120@50 0@80 240@100 ", "120@0 0@80 240@100 "));
}

TEST_F(GradientControls, RightClicksRemoveKeysEvenTheOneBeingDragged) {
    pressMouse(marker(100));
    click(marker(100), MouseButton::RIGHT);
    moveMouse(marker(70));
    releaseMouse();
    for (const int percent : {25, 0, 50}) {
        click(marker(percent), MouseButton::RIGHT);
    }
    EXPECT_THAT(journal, ElementsAre("0@0 120@50 ", "120@50 ", ""));
    EXPECT_TRUE(shows(control, 56, 8, {0, 0, 0}));
}

TEST_F(GradientControls, ADoubleClickAddsOrRecoloursAKeyUnlessThePickerIsCancelled) {
    EXPECT_EQ(pickCyan(strip(25), "Cancel"), "0@0 120@50 240@100 ");
    EXPECT_EQ(pickCyan(strip(75), "OK"), "0@0 120@50 180@75 240@100 ");
    EXPECT_EQ(pickCyan(marker(100), "Cancel"), "0@0 120@50 180@75 240@100 ");
    EXPECT_EQ(pickCyan(marker(0), "OK"), "180@0 120@50 180@75 240@100 ");
}

} // namespace
