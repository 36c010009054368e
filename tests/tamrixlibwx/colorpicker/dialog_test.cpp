#include "tamrixlib/common/exception.h"
#include "tamrixlibwx/widgets/tooltip.h"
#include "tests/support/widgets/pickerview.h"
#include "tests/tamrixlibwx/colorpicker/hexof.h"

#include <windows/toolkit.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

using Picker = Wx::ColorPicker;
using enum PickerView::Row;

class ColorPicker : public WidgetTest {
protected:
    /// It opens on 336699, below the frame.
    PickerView open(const Picker::DialogType type = Picker::DialogType::Standard) {
        picker = new Picker(frame, u"Picker", {200, 420}, {0.2f, 0.4f, 0.6f}, type);
        picker->onColorChange = [this](const Rgb& color) { note(hexOf(color)); };
        picker->onAccept = [this](const Rgb& color) { note("accept " + hexOf(color)); };
        picker->onCancel = [this] { note("cancel"); };
        picker->onClose = [this] { note("close"); };
        picker->onStartEditing = [this] { note("("); };
        picker->onEndEditing = [this] { note(")"); };
        show();
        return PickerView(picker);
    }

    void show() {
        picker->Show();
        EXPECT_TRUE(pumpUntil([this] { return picker->IsActive(); }));
        settle();
    }

    /// A patch of the frame, whose left half is CC6633 and whose right half is black.
    wxWindow* addTarget() {
        auto* target = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 50));
        target->SetBackgroundColour(wxColour(0xCC, 0x66, 0x33));
        (new wxPanel(target, wxID_ANY, wxPoint(50, 0), wxSize(50, 50)))->SetBackgroundColour(*wxBLACK);
        add(target);
        EXPECT_TRUE(shows(target, 20, 20, {0xCC, 0x66, 0x33}));
        return target;
    }

    Picker* picker = nullptr;
};

TEST_F(ColorPicker, ShowsItsColourEverywhere) {
    const PickerView view = open();
    EXPECT_EQ(view.texts(), "51 102 153 149 170 153 - 336699");
    EXPECT_TRUE(shows(view.referencePatch(), 10, 10, {0x33, 0x66, 0x99}));
    EXPECT_TRUE(shows(view.slider(RED), 199, 7, {0xFF, 0x66, 0x99}));
    EXPECT_TRUE(shows(view.slider(RED), 41, 7, {255, 255, 255})) << "the marker";
    EXPECT_TRUE(shows(view.slider(SATURATION), 0, 7, {0x99, 0x99, 0x99}));
    EXPECT_TRUE(shows(view.hwbField(), 107, 0, {0, 255, 255}));
    EXPECT_TRUE(shows(picker, 2, 2, {68, 68, 68}));

    picker->setColor({2.f, 0.5f, -1.f});
    EXPECT_THAT(view.texts(), testing::AllOf(testing::StartsWith("255 128 0 "), testing::EndsWith("FF8000")));
    EXPECT_TRUE(shows(view.newPatch(), 10, 10, {255, 128, 0}));
    EXPECT_THAT(journal, IsEmpty());
    picker->setColor({0.9f, 0.5f, 0.2f});
    offerScreenshot(picker, "colorpicker");
}

TEST_F(ColorPicker, SlidersHexFieldAndHwbFieldStayInStep) {
    const PickerView view = open();
    drag(pointIn(view.slider(RED), 20, 7), pointIn(view.slider(RED), 260, 7));
    EXPECT_EQ(view.texts(), "255 102 153 241 153 255 - FF6699");
    EXPECT_EQ(journal.front(), "(");
    EXPECT_EQ(takeJournal().back(), ")");

    view.enter(HEX, "ff0000");
    EXPECT_THAT(takeJournal(), ElementsAre("(", "FF0000", ")"));
    EXPECT_EQ(view.texts(), "255 0 0 0 255 255 - FF0000");
    EXPECT_TRUE(shows(view.whitenessSlider(), 10, 2, {255, 255, 255})) << "the marker";

    click(pointIn(view.hwbField(), 107, 107));
    EXPECT_THAT(takeJournal(), ElementsAre("(", "008080", ")"));
    EXPECT_EQ(view.texts(), "0 128 128 128 255 128 - 008080");
    EXPECT_TRUE(shows(view.hwbField(), 107, 103, {255, 0, 0})) << "the marker";

    drag(pointIn(view.whitenessSlider(), 10, 20), pointIn(view.whitenessSlider(), 10, 230));
    EXPECT_EQ(view.text(HEX), "AAAAAA");

    takeJournal();
    view.press("Reset");
    EXPECT_THAT(takeJournal(), ElementsAre("(", "336699", ")"));
}

TEST_F(ColorPicker, AHueOutlivesAGrey) {
    const PickerView view = open();
    picker->setColor(Rgb::WHITE);
    view.enter(HUE, "85");
    EXPECT_EQ(view.text(HEX), "FFFFFF");
    view.enter(SATURATION, "255");
    EXPECT_EQ(view.text(HEX), "00FF00");
}

TEST_F(ColorPicker, TheHexFieldReadsWhatItCan) {
    const PickerView view = open();
    const std::pair<const char*, const char*> cases[] = {
        {"80", "000080"},   {"1FF8000", "FF8000"},   {" 00ff00", "00FF00"}, {"#12abEFg", "12ABEF"},
        {"pink", "12ABEF"}, {"123456789", "12ABEF"}, {"-1", "12ABEF"},
    };
    click(centerOf(view.field(HEX)));
    for (const auto& [typed, shown] : cases) {
        view.field(HEX)->ChangeValue(typed);
        pressKey("Return");
        EXPECT_EQ(view.text(HEX), shown) << typed;
    }
    EXPECT_EQ(std::ranges::count(journal, "("), 4);
}

TEST_F(ColorPicker, TheTemperatureShowsOnlyWhileItIsTheColour) {
    const PickerView view = open();
    view.enter(TEMPERATURE, "6500");
    EXPECT_EQ(view.text(HEX), "FFFFFF");
    click(pointIn(view.slider(BLUE), 0, 7));
    EXPECT_EQ(view.text(TEMPERATURE), "");

    click(centerOf(view.field(RED)));
    EXPECT_EQ(view.text(TEMPERATURE), "") << "after the focus has left it";
    view.enter(TEMPERATURE, "6500");
    EXPECT_EQ(view.text(HEX), "FFFFFF") << "after the same temperature again";

    click(pointIn(view.slider(TEMPERATURE), 39, 7));
    EXPECT_EQ(view.text(TEMPERATURE), "2232");
}

TEST_F(ColorPicker, RangeAndSpaceChangeOnlyTheNumbersAndAreRemembered) {
    PickerView view = open();
    view.press("0-100%");
    EXPECT_EQ(view.texts(), "20.0 40.0 60.0 58.3 66.7 60.0 - 336699");
    view.press("sRGB");
    view.press("0-1");
    EXPECT_EQ(view.texts(), "0.029 0.133 0.325 0.583 0.667 0.60 - 336699");
    EXPECT_THAT(journal, IsEmpty());
    view.enter(RED, "0.218");
    EXPECT_EQ(view.text(HEX), "806699");
    EXPECT_THROW(picker->setRange(Picker::Range(3)), Exception);
    EXPECT_THROW(picker->setSpace(Picker::Space(2)), Exception);

    picker->Close();
    open();
    EXPECT_EQ(picker->getRange(), Picker::Range::Unit);
    EXPECT_EQ(picker->getSpace(), Picker::Space::Linear);

    Picker::setGlobalStateAccessor(nullptr);
    picker->Close();
    open();
    EXPECT_EQ(picker->getRange(), Picker::Range::Byte);
    EXPECT_EQ(picker->getSpace(), Picker::Space::sRGB);
}

TEST_F(ColorPicker, OkTakesAHalfTypedNumberAndEveryOtherCloseReverts) {
    const PickerView view = open();
    view.type(RED, "255");
    view.press("OK");
    EXPECT_THAT(takeJournal(), ElementsAre("(", "FF6699", ")", "accept FF6699", "close"));
    EXPECT_FALSE(picker->IsShown());

    show();
    closeWindow(GetHwndOf(picker));
    EXPECT_THAT(takeJournal(), ElementsAre("336699", "cancel", "close"));

    show();
    view.type(GREEN, "0");
    view.press("Cancel");
    EXPECT_THAT(takeJournal(), ElementsAre("(", "FF0099", ")", "336699", "cancel", "close"));
}

TEST_F(ColorPicker, AddColorLeavesItOpen) {
    open(Picker::DialogType::AddColor).press("Add color");
    EXPECT_THAT(takeJournal(), ElementsAre("accept 336699"));
    EXPECT_TRUE(picker->IsShown());
}

TEST_F(ColorPicker, TabGoesDownTheFieldsAndPassesAnEmptyTemperature) {
    const PickerView view = open();
    click(centerOf(view.field(RED)));
    for (const PickerView::Row next : {GREEN, BLUE, HUE, SATURATION, VALUE}) {
        pressKey("Tab");
        EXPECT_TRUE(view.field(next)->HasFocus()) << next;
    }
    pressKey("Tab");
    EXPECT_FALSE(view.field(TEMPERATURE)->HasFocus());
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ColorPicker, TheRangeButtonsHaveTooltips) {
    open();
    const wxWindow* button = findLabelled(picker, "0-1");
    moveMouse(centerOf(button));
    EXPECT_TRUE(pumpUntil([button] { return findAll<Wx::Tooltip>(button).at(0)->IsShown(); }));
}

TEST_F(ColorPicker, TheEyeDropperReadsAnotherWindow) {
    const wxWindow* target = addTarget();
    const PickerView view = open();
    pressMouse(centerOf(view.pick()));
    moveMouse(pointIn(target, 20, 20));
    EXPECT_TRUE(shows(view.pick(), 12, 12, {0xCC, 0x66, 0x33}));
    releaseMouse();
    EXPECT_THAT(takeJournal(), ElementsAre("(", "CC6633", ")"));

    drag(centerOf(view.pickInverse()), pointIn(target, 20, 20));
    EXPECT_EQ(view.text(HEX), "4080FF");

    picker->setEyeDropperAveragingRadius(1);
    drag(centerOf(view.pick()), pointIn(target, 50, 20));
    EXPECT_EQ(view.text(HEX), "442211") << "one column in three";
}

TEST_F(ColorPicker, EscapeAndTheRightButtonCancelAPick) {
    const wxWindow* target = addTarget();
    const PickerView view = open();
    click(centerOf(view.field(GREEN)));
    for (const bool byKey : {true, false}) {
        pressMouse(centerOf(view.pick()));
        moveMouse(pointIn(target, 20, 20));
        byKey ? pressKey("Escape") : click(pointIn(target, 20, 20), MouseButton::RIGHT);
        releaseMouse();
        EXPECT_THAT(takeJournal(), ElementsAre("(", ")")) << byKey;
        EXPECT_TRUE(view.field(GREEN)->HasFocus()) << byKey;
    }
}

TEST_F(ColorPicker, TheAveragingRadiusIsOneOfThoseOnOffer) {
    const PickerView view = open();
    const std::tuple<int, int, const char*> cases[] = {
        {-3, 0, "Point Sample"}, {4, 2, "5 by 5 Average"}, {5, 5, "11 by 11 Average"}, {100, 15, "31 by 31 Average"}};
    for (const auto& [asked, radius, label] : cases) {
        picker->setEyeDropperAveragingRadius(asked);
        EXPECT_EQ(picker->getEyeDropperAveragingRadius(), radius);
        EXPECT_EQ(view.averaging()->GetStringSelection(), label);
    }
    view.averaging()->SetFocus();
    pressKey("Up");
    EXPECT_EQ(picker->getEyeDropperAveragingRadius(), 5);
}

} // namespace
} // namespace Testing
