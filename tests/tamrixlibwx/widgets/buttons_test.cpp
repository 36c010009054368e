#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/collapsiblepanel.h"
#include "tamrixlibwx/widgets/dropdownbutton.h"
#include "tamrixlibwx/widgets/statictext.h"
#include "tests/support/widgets/widgettest.h"

#include <wx/collpane.h>

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Buttons : public WidgetTest {
protected:
    Buttons() {
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { note("event " + std::to_string(event.GetId())); });
    }

    Function<void()> noting(const std::string& entry) {
        return [this, entry] { note(entry); };
    }

    Wx::Button* addButton(const Wx::Button::Behavior behavior) {
        auto* button = new Wx::Button(panel, skin, 7, "Go", {}, {}, noting("function"), behavior);
        button->SetMinSize({80, 24});
        return add(button);
    }

    const GuiSkin skin;
};

TEST_F(Buttons, AClickIsReportedTwiceAndOnlyWhenReleasedInside) {
    Wx::Button* button = addButton(Wx::Button::Behavior::PUSH);
    click(centerOf(button));
    EXPECT_THAT(takeJournal(), ElementsAre("event 7", "function"));
    doubleClick(pointIn(button, 10, 10));
    EXPECT_EQ(takeJournal().size(), 4u);

    pressMouse(centerOf(button));
    EXPECT_TRUE(shows(button, 4, 4, skin.pressed));
    moveMouse(pointIn(button, 200, 10));
    releaseMouse();
    EXPECT_TRUE(shows(button, 4, 4, skin.background));
    button->Disable();
    click(centerOf(button));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Buttons, TheFrameLightsUpUnderThePointerWhileEnabled) {
    Wx::Button* button = addButton(Wx::Button::Behavior::PUSH);
    EXPECT_TRUE(shows(button, 0, 0, {54, 54, 54}));
    EXPECT_TRUE(shows(button, 1, 1, {37, 37, 37}));
    EXPECT_TRUE(shows(button, 79, 23, {70, 70, 70}));
    EXPECT_TRUE(shows(button, 78, 23, {85, 85, 85}));
    moveMouse(centerOf(button));
    EXPECT_TRUE(shows(button, 1, 1, {0, 114, 188}));
    button->Disable();
    EXPECT_TRUE(shows(button, 1, 1, {37, 37, 37}));
}

TEST_F(Buttons, AToggleKeepsItsColourThroughAnAbandonedPress) {
    Wx::Button* button = addButton(Wx::Button::Behavior::TOGGLE);
    click(centerOf(button));
    drag(pointIn(button, 10, 10), pointIn(button, 200, 10));
    EXPECT_TRUE(button->isToggled());
    EXPECT_TRUE(shows(button, 4, 4, skin.highlight));
    click(centerOf(button));
    EXPECT_TRUE(shows(button, 4, 4, skin.background));
}

TEST_F(Buttons, ADropdownButtonAdoptsTheOptionReleasedOver) {
    auto* button = add(new Wx::DropdownButton(panel, skin, {1, 2, 3}, {"One", "Two", "Three"}, {}, {},
                                              {noting("one"), noting("two"), noting("three")},
                                              Wx::DropdownButton::Behavior::ADOPT));
    click(centerOf(button));
    EXPECT_THAT(takeJournal(), ElementsAre("event 1", "one"));

    const wxWindow* last = findLabelled(button, "Three");
    pressMouse(pointIn(button, 10, 10));
    ASSERT_TRUE(pumpUntil([&] { return last->GetParent()->IsShown(); }));
    moveMouse(pointIn(button, 30, 24 + 24 + 12));
    EXPECT_TRUE(shows(button, 1, 24 + 24 + 1, {0, 114, 188}));
    offerScreenshot(panel, "dropdownbutton");
    releaseMouse();
    EXPECT_THAT(takeJournal(), ElementsAre("three"));
    EXPECT_FALSE(last->GetParent()->IsShown());
    EXPECT_EQ(button->GetLabel(), "Three");
    EXPECT_EQ(last->GetLabel(), "One");

    click(centerOf(button));
    EXPECT_THAT(takeJournal(), ElementsAre("event 1", "three"));
}

TEST_F(Buttons, ACheckBoxReportsClicksAndSpaceButNotSilentChanges) {
    auto* box = add(new Wx::CheckBox(panel, wxID_ANY, u"Enabled"));
    box->onChange = [this](const bool on) { note(on ? "on" : "off"); };
    frame->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { note("event " + std::to_string(event.GetInt())); });
    click(centerOf(box));
    offerScreenshot(panel, "checkbox");
    pressKey("space");
    EXPECT_THAT(takeJournal(), ElementsAre("on", "event 1", "off", "event 0"));

    box->setValue(true, false);
    drag(pointIn(box, 5, 5), pointIn(box, 300, 5));
    EXPECT_TRUE(box->GetValue());
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(add(new Wx::CheckBox(panel, wxID_ANY, {}))->GetSize(), wxSize(15, 15));
}

TEST_F(Buttons, TabGoesRoundTheFocusableSiblings) {
    auto* first = add(new Wx::CheckBox(panel, wxID_ANY, u"First"));
    addButton(Wx::Button::Behavior::PUSH);
    add(new Wx::CheckBox(panel, wxID_ANY, u"Disabled", wxDefaultPosition, wxDefaultSize, false));
    auto* second = add(new Wx::CheckBox(panel, wxID_ANY, u"Second"));
    auto* third = add(new Wx::CheckBox(panel, wxID_ANY, u"Third"));
    click(centerOf(first));
    for (const wxWindow* next : {second, third, first}) {
        pressKey("Tab");
        EXPECT_TRUE(next->HasFocus()) << next->GetLabel();
    }
    pressKey("shift+Tab");
    EXPECT_TRUE(third->HasFocus());
}

TEST_F(Buttons, ACollapsiblePanelStartsCollapsedAndOpensByItsTitle) {
    auto* content = new Wx::StaticText(panel, wxID_ANY, u"Content\nof two lines");
    auto* section = add(new Wx::CollapsiblePanel(panel, skin, u"Tone mapping", content));
    section->onToggle = [this](const bool collapsed) { note(collapsed ? "collapsed" : "expanded"); };
    frame->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED,
                [this](wxCollapsiblePaneEvent& event) { note("event " + std::to_string(event.GetCollapsed())); });
    EXPECT_TRUE(section->isCollapsed());
    const int collapsedHeight = section->GetSize().y;

    click(centerOf(findLabelled(section, "Tone mapping")));
    section->setCollapsed(false);
    offerScreenshot(panel, "collapsiblepanel");
    EXPECT_EQ(section->GetSize().y, collapsedHeight + content->GetSize().y);
    section->setCollapsed(true);
    EXPECT_THAT(journal, ElementsAre("expanded", "event 0", "collapsed", "event 1"));
}

} // namespace
