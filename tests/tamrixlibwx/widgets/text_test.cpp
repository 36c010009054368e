#include "tamrixlibwx/widgets/staticline.h"
#include "tamrixlibwx/widgets/textbutton.h"
#include "tamrixlibwx/widgets/textcontrol.h"
#include "tamrixlibwx/widgets/textctrl.h"
#include "tamrixlibwx/widgets/zoomablescrollable.h"
#include "tests/support/widgets/widgettest.h"

#include <windows/desktoprecords.h>

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;

namespace {

using Texts = WidgetTest;

TEST_F(Texts, ATooltipShowsBesideARestingPointerUntilAClickOrLeaving) {
    auto* label = add(new Wx::StaticText(panel, wxID_ANY, u"Exposure"));
    label->setTooltip(u"Brightens the picture.\n\nIn stops.");
    auto* tooltip = findAll<Wx::Tooltip>(label).at(0);
    tooltip->setDelay(20);
    const auto isShown = [&] { return tooltip->IsShown(); };

    const POINT pointer = centerOf(label);
    moveMouse(pointer);
    ASSERT_TRUE(pumpUntil(isShown));
    EXPECT_EQ(tooltip->GetPosition(), wxPoint(pointer.x + 10, pointer.y + 5));
    offerScreenshot(panel, "tooltip");
    click(pointer);
    EXPECT_FALSE(isShown());

    moveMouse(pointIn(label, 2, 2));
    ASSERT_TRUE(pumpUntil(isShown));
    moveMouse(pointIn(panel, 400, 300));
    EXPECT_FALSE(isShown());
}

TEST_F(Texts, ATooltipBreaksBetweenWordsButNeverMeasuresTheLast) {
    auto* tooltip = new Wx::Tooltip(panel, {});
    EXPECT_TRUE(tooltip->getLines().isEmpty());
    String word;
    while (tooltip->GetTextExtent(Wx::toWx(word)).x < 100) {
        word << u'n';
    }
    const String two = word + u" " + word;
    const auto linesOf = [&](const String& text) {
        tooltip->setText(text);
        return tooltip->getLines();
    };
    EXPECT_THAT(linesOf(u"a\nb"), ElementsAre(u"a", u"b"));
    EXPECT_THAT(linesOf(two + u" " + word), ElementsAre(two + u" " + word));
    EXPECT_THAT(linesOf(two + u" " + two), ElementsAre(two, two));
    EXPECT_EQ(linesOf(word + word + word + u" b").size(), 1);
}

TEST_F(Texts, ALabelWrapsFromItsOriginalTextAndSplitsWhatCannotFit) {
    const String text = u"Some words & a path C:\\Projects\\Kitchen\\textures\\oak_floor_diffuse.png\n\nand more";
    auto* label = add(new Wx::StaticText(panel, wxID_ANY, text));
    label->Wrap(100);
    EXPECT_LE(label->GetSize().x, 101);
    wxString letters = label->GetLabel();
    letters.Replace("\n", "");
    EXPECT_TRUE(letters.Contains("C:\\Projects\\Kitchen\\textures\\oak_floor_diffuse.png"));
    label->Wrap(2000);
    EXPECT_EQ(Wx::fromWx(label->GetLabel()), text);
}

TEST_F(Texts, AHyperlinkFollowsThePointerWithItsColourAndOpensItsAddress) {
    auto* link = add(new Wx::TextButton(panel, wxID_ANY, u"Help", String(u"https://tamrix.example/help")));
    Wx::applySkinRecursive(panel, GuiSkin());
    EXPECT_EQ(link->GetForegroundColour(), wxColour(81, 167, 241));
    link->setVisitedColour(*wxRED);
    link->setHoverColour(*wxGREEN);
    click(centerOf(link));
    link->setVisited(true);
    EXPECT_EQ(link->GetForegroundColour(), *wxGREEN);
    moveMouse(pointIn(panel, 400, 300));
    EXPECT_EQ(link->GetForegroundColour(), *wxRED);
    EXPECT_THAT(WindowsStandin::takeShellRecords(),
                ElementsAre(WindowsStandin::ShellRecord{u"open", u"https://tamrix.example/help"}));
}

TEST_F(Texts, AFieldGreysItsTextWhileItOrAParentIsDisabled) {
    auto* field = add(new Wx::TextControl(panel, wxID_ANY, u"Text"));
    field->applySkin(GuiSkin());
    for (wxWindow* window : std::initializer_list<wxWindow*>{field, panel}) {
        window->Disable();
        EXPECT_TRUE(pumpUntil([&] { return field->GetForegroundColour() == wxColour(110, 110, 110); }));
        window->Enable();
        EXPECT_TRUE(pumpUntil([&] { return field->GetForegroundColour() == wxColour(200, 200, 200); }));
    }
}

TEST_F(Texts, ALogIsSelectedByMouseAndKeepsTheSelectionWhileItGrows) {
    auto* log = add(new Wx::TextCtrl(panel, wxID_ANY, "first line\nsecond line", wxDefaultPosition, wxSize(300, 100),
                                     wxTE_MULTILINE));
    drag(pointIn(log, 1, 8), pointIn(log, 200, 8));
    EXPECT_EQ(log->GetStringSelection(), "first line");
    log->AppendText("\nthird line");
    EXPECT_EQ(log->GetStringSelection(), "first line");

    doubleClick(pointIn(log, 20, log->GetCharHeight() * 3 / 2));
    EXPECT_EQ(log->GetStringSelection(), "second line");
    typeText("x");
    pressKey("ctrl+a");
    EXPECT_EQ(log->GetStringSelection(), "first line\nsecond line\nthird line");

    log->SetInsertionPointEnd();
    log->AppendText("\nfourth line");
    EXPECT_EQ(log->GetInsertionPoint(), log->GetLastPosition());
}

TEST_F(Texts, ASeparatorHasARowForEachColour) {
    auto* line = new Wx::StaticLine(panel, wxHORIZONTAL);
    line->SetMinSize({100, line->GetMinHeight()});
    add(line);
    EXPECT_EQ(line->GetSize().y, 2);
    EXPECT_TRUE(shows(line, 99, 0, {37, 37, 37}));
    EXPECT_TRUE(shows(line, 0, 1, {100, 100, 100}));
    EXPECT_ANY_THROW(Wx::StaticLine(panel, wxBOTH));
}

TEST_F(Texts, AZoomableViewHearsTheWheelAndWholeGestures) {
    struct View final : wxWindow, ZoomableScrollable {
        explicit View(wxWindow* parent) : wxWindow(parent, wxID_ANY) { bindScrollAndZoomEvents(this); }
        void onScrollOrZoom(wxMouseEvent&, const int amount) override { amounts.push_back(amount); }
        std::vector<int> amounts;
    };
    auto* view = add(new View(panel));
    click(centerOf(view), MouseButton::WHEEL_UP);
    for (const float magnification : {0.5f, -0.2f, 0.f, -0.1f, 0.f}) {
        wxMouseEvent event(wxEVT_MAGNIFY);
        event.m_magnification = magnification;
        view->ProcessWindowEvent(event);
    }
    EXPECT_THAT(view->amounts, ElementsAre(120, 1, -1));
}

} // namespace
