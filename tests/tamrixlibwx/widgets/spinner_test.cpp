#include "tamrixlibwx/widgets/spinner.h"
#include "tamrixlibwx/widgets/textcontrol.h"
#include "tests/support/widgets/widgettest.h"

#include <wx/spinctrl.h>

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Spinners : public WidgetTest {
protected:
    void create(const float value, const int precision, const float step, const float minimum = -1000.f) {
        spinner = add(new Wx::Spinner(panel, wxID_ANY, 60, minimum, 1000.f, value, precision, step));
        spinner->callOnValueChange([this](const float number) { values.push_back(number); });
        frame->Bind(wxEVT_SPINCTRLDOUBLE, [this](wxSpinDoubleEvent& event) {
            EXPECT_EQ(event.GetValue(), values.back());
            note("change");
        });
        frame->Bind(Wx::CUSTSPINNER_START_EDITING, [this](wxEvent&) { note("start"); });
        frame->Bind(Wx::CUSTSPINNER_END_EDITING, [this](wxEvent&) { note("end"); });
    }

    std::string text() const { return findAll<Wx::TextControl>(spinner).at(0)->GetValue().utf8_string(); }
    POINT upArrow(const int below = 0) const { return pointIn(spinner, spinner->GetSize().x - 5, 4 + below); }
    POINT downArrow() const { return upArrow(9); }

    void type(const std::string& keys) {
        spinner->SetFocus();
        settle();
        typeText(keys);
        pressKey("Return");
    }

    /// Made of events, because on a busy machine a real click may last long enough to repeat.
    void clickArrow(const POINT arrow) {
        moveMouse(arrow);
        wxWindow* window = spinner->GetChildren()[arrow.y == upArrow().y ? 1 : 2];
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            window->ProcessWindowEvent(event);
        }
    }

    Wx::Spinner* spinner = nullptr;
    std::vector<float> values;
};

TEST_F(Spinners, TheValueIsRoundedToWhatIsShown) {
    const struct {
        int precision;
        float given;
        const char* shown;
        float kept;
    } cases[] = {{2, 1.006f, "1.01", 1.01f},   {3, 2.5f, "2.50", 2.5f}, {3, 2.f, "2.0", 2.f},
                 {3, 0.125f, "0.125", 0.125f}, {0, 7.6f, "8", 8.f},     {0, 5000.f, "1000", 1000.f}};
    create(0.f, 0, 1.f);
    for (const auto& [precision, given, shown, kept] : cases) {
        spinner->setPrecision(precision, false);
        spinner->setValue(given, true);
        EXPECT_EQ(text(), shown);
        EXPECT_EQ(values.back(), kept);
    }
    spinner->configure(0.f, 10.f, 3.f, 1, 1.f, true);
    EXPECT_EQ(values.back(), 10.f);
}

TEST_F(Spinners, OnlyATypedNumberThatDiffersIsAnEdit) {
    create(1.f, 2, 1.f);
    type(" 3,5 cm");
    offerScreenshot(panel, "spinner");
    EXPECT_THAT(takeJournal(), ElementsAre("start", "change", "end"));
    for (const char* keys : {"3.5", "info", "1e99"}) {
        type(keys);
        EXPECT_EQ(text(), "3.50");
    }
    EXPECT_THAT(journal, IsEmpty());
    type("1e4");
    EXPECT_THAT(values, ElementsAre(3.5f, 1000.f));
}

TEST_F(Spinners, LeavingTheFieldCommitsBeforeItIsReported) {
    auto* other = add(new Wx::TextControl(panel, wxID_ANY, {}));
    click(centerOf(other));
    create(0.f, 3, 1.f, 0.000001f);
    frame->Bind(Wx::CUSTSPINNER_TEXT_FOCUS_GET, [this](wxEvent&) { note("focus"); });
    frame->Bind(Wx::CUSTSPINNER_TEXT_FOCUS_LOST, [this](wxEvent&) { note("blur"); });
    pressKey("Tab");
    pressKey("Tab");
    EXPECT_THAT(takeJournal(), ElementsAre("focus", "blur")) << "a minimum finer than the text is no edit";
    pressKey("Tab");
    typeText("7");
    click(centerOf(other));
    EXPECT_THAT(takeJournal(), ElementsAre("focus", "start", "change", "end", "blur"));
}

TEST_F(Spinners, ClicksCarryTheirRemainderAndMoveAtLeastOneDecimal) {
    create(10.f, 1, 0.15f);
    clickArrow(upArrow());
    EXPECT_THAT(takeJournal(), ElementsAre("start", "change", "end"));
    clickArrow(upArrow());
    spinner->configure(0.f, 100.f, 10.f, 1, 0.f, false);
    clickArrow(downArrow());
    spinner->setClickSpeedOverride([] { return Optional<float>(5.f); });
    clickArrow(downArrow());
    EXPECT_THAT(values, ElementsAre(10.1f, 10.3f, 10.2f, 5.2f));

    journal.clear();
    click(upArrow(), MouseButton::RIGHT);
    EXPECT_EQ(values.back(), 10.f);
    EXPECT_THAT(journal, ElementsAre("change"));
}

TEST_F(Spinners, AHeldArrowRepeats) {
    create(0.f, 0, 1.f);
    pressMouse(downArrow());
    EXPECT_TRUE(shows(spinner, spinner->GetSize().x - 3, 10, {0, 73, 122}));
    EXPECT_TRUE(pumpUntil([&] { return values.size() >= 3; }));
    releaseMouse();
    EXPECT_EQ(values.back(), -static_cast<float>(values.size()));
    EXPECT_EQ(journal.front(), "start");
    EXPECT_EQ(journal.back(), "end");
}

TEST_F(Spinners, DraggingFollowsThePointerAcrossTheMonitorsEdgeAndARightClickCancels) {
    create(0.f, 1, 0.5f);
    spinner->setValue(20.f, false);
    pressMouse(upArrow());
    moveMouse(upArrow(-1));
    const float start = values.back();
    moveMouse(upArrow(-101));
    EXPECT_EQ(values.back(), start + 50.f);

    moveMouse({upArrow().x, 0});
    const float atTop = values.back();
    const int wrapped = wxGetMousePosition().y;
    EXPECT_EQ(wrapped, wxGetDisplaySize().y - 2);
    moveMouse({upArrow().x, wrapped - 10});
    EXPECT_EQ(values.back(), atTop + 5.f);

    click({upArrow().x, wrapped - 10}, MouseButton::RIGHT);
    releaseMouse();
    EXPECT_EQ(text(), "20.0");
    EXPECT_EQ(journal.back(), "end");
    EXPECT_EQ(std::ranges::count(journal, "end"), 1);
}

} // namespace
