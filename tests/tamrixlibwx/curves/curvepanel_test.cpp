#include "tamrixlibwx/curves/curvepanel.h"
#include "tests/tamrixlibwx/curves/curveowner.h"

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using enum CurveChannel;

namespace {

constexpr RgbBytes PLOT = {60, 60, 60};
constexpr RgbBytes GRID = {120, 120, 120};
constexpr RgbBytes BAR = {170, 170, 170};

/// With a plot of 200 by 200 pixels.
class CurvePanels : public WidgetTest {
protected:
    void open(const Curve& master = {}) {
        owner->curves[Master] = master;
        editor = add(new Wx::CurvePanel(panel, GuiSkin(), {210, 210}, owner->curves, owner));
    }

    POINT at(const float x, const float y) const {
        return pointIn(editor, 5 + std::lround(200 * x), 205 - std::lround(200 * y));
    }

    const Curve& master() const { return owner->curves[Master]; }

    const Curve bent = curveThrough({{0.f, 0.f}, {0.25f, 0.5f}, {0.75f, 0.6f}, {1.f, 1.f}});
    const SharedPtr<CurveOwner> owner = makeShared<CurveOwner>();
    Wx::CurvePanel* editor = nullptr;
};

TEST_F(CurvePanels, APressOnTheCurveAddsAPointAndARightClickRemovesIt) {
    open();
    drag(at(0.5f, 0.52f), at(0.4f, 0.7f));
    EXPECT_EQ(master(), curveThrough({{0.f, 0.f}, {0.4f, 0.7f}, {1.f, 1.f}}));
    EXPECT_TRUE(shows(editor, 85, 65, {255, 255, 255}));

    for (const POINT point : {at(0.f, 0.f), at(1.f, 1.f), at(0.46f, 0.7f)}) {
        click(point, MouseButton::RIGHT);
    }
    EXPECT_EQ(master().points.size(), 3);
    click(at(0.455f, 0.7f), MouseButton::RIGHT);
    EXPECT_TRUE(master().isIdentity());
}

TEST_F(CurvePanels, APointDraggedPastItsNeighbourGoesAndComesBack) {
    open(bent);
    pressMouse(at(0.25f, 0.5f));
    moveMouse(at(0.8f, 0.2f));
    EXPECT_EQ(master(), curveThrough({{0.f, 0.f}, {0.75f, 0.6f}, {1.f, 1.f}}));
    moveMouse(at(0.5f, 0.2f));
    releaseMouse();
    EXPECT_EQ(master(), curveThrough({{0.f, 0.f}, {0.5f, 0.2f}, {0.75f, 0.6f}, {1.f, 1.f}}));
}

TEST_F(CurvePanels, TheEndsStayInThePlotAndBesideTheirNeighbours) {
    open(bent);
    drag(at(0.f, 0.f), at(0.9f, 1.2f));
    drag(at(1.f, 1.f), at(0.1f, -0.2f));
    EXPECT_EQ(master(), curveThrough({{0.24f, 1.f}, {0.25f, 0.5f}, {0.75f, 0.6f}, {0.76f, 0.f}}));
}

TEST_F(CurvePanels, ADragThatBeganBesideTheCurveAddsNothingAtTheLeftEdge) {
    open(bent);
    drag(at(0.3f, 0.9f), at(-0.1f, 0.9f));
    EXPECT_EQ(editor->getCurrentCurves()[Master], bent);
}

TEST_F(CurvePanels, ADragEndsWhenItsPointIsTakenAway) {
    open();
    const std::function<void()> interruptions[] = {
        [&] { editor->setCurve({}, Master, false); },
        [&] { editor->setCurves({}); },
        [&] { click(at(0.75f, 0.6f), MouseButton::RIGHT); },
        [&] { editor->setSelectedCurve(Red); },
    };
    for (const auto& interrupt : interruptions) {
        editor->setCurve(bent, Master, false);
        pressMouse(at(0.75f, 0.6f));
        interrupt();
        const ColorCurve before = editor->getCurrentCurves();
        owner->changed.clear();
        editor->getController()->onMouseMove({0, 30});
        moveMouse(at(0.6f, 0.3f));
        releaseMouse();
        EXPECT_EQ(editor->getCurrentCurves(), before);
        EXPECT_THAT(owner->changed, IsEmpty());
    }
}

TEST_F(CurvePanels, ABurstOfEditsIsReportedOncePerChannel) {
    owner->delay = 50;
    open();
    for (const CurveChannel channel : {Blue, Red, Blue, Red}) {
        editor->setCurve(bent, channel, true);
    }
    editor->setCurve(bent, Green, false);
    EXPECT_THAT(owner->changed, IsEmpty());
    ASSERT_TRUE(pumpUntil([&] { return !owner->changed.empty(); }));
    EXPECT_THAT(owner->changed, ElementsAre(Red, Blue));
}

TEST_F(CurvePanels, APickedColourMovesItsPointStraightUp) {
    open();
    const AutoPtr<Wx::ICurvePanelController> controller = editor->getController();
    controller->onMouseDown({});
    controller->onMouseMove({0, 10});
    EXPECT_THAT(owner->changed, IsEmpty());

    owner->color = Rgb(0.2f, 0.4f, 0.6f);
    for (const auto& [channel, input] : {std::pair{Master, 0.4f}, {Red, 0.2f}, {Blue, 0.6f}}) {
        editor->setSelectedCurve(channel);
        controller->onMouseDown({500, 500});
        for (int step = 1; step <= 50; ++step) {
            controller->onMouseMove({500 + step, 500 - step});
        }
        controller->onMouseUp();
        controller->onMouseMove({});
        EXPECT_EQ(owner->curves[channel], curveThrough({{0.f, 0.f}, {input, input + 0.25f}, {1.f, 1.f}}));
    }
}

TEST_F(CurvePanels, TheWheelZoomsFiveStepsEachWay) {
    open();
    const auto turn = [&](const int steps, const MouseButton direction) {
        for (int step = 0; step < steps; ++step) {
            pressMouse(at(0.5f, 0.5f), direction);
            releaseMouse(direction);
        }
        return owner->requests.back().inputs.max;
    };
    EXPECT_NEAR(turn(6, MouseButton::WHEEL_UP), std::pow(1.5f, -5.f), 1e-5f);
    EXPECT_NEAR(turn(11, MouseButton::WHEEL_DOWN), std::pow(1.5f, 5.f), 1e-4f);
    EXPECT_EQ(owner->requests.back().binCount, 200);
}

TEST_F(CurvePanels, TheHistogramIsDrawnInItsTypeAndChannel) {
    open();
    EXPECT_TRUE(shows(editor, 1, 100, GuiSkin().background));
    EXPECT_TRUE(shows(editor, 30, 10, GRID));
    // Bin 160 holds a fifth of the largest; 96 % of all values lie below it.
    const std::pair<Wx::HistogramType, int> heights[] = {
        {Wx::HistogramType::LINEAR, 40}, {Wx::HistogramType::LOGARITHMIC, 140}, {Wx::HistogramType::CUMULATIVE, 191}};
    for (const auto& [type, height] : heights) {
        editor->setHistogramType(type);
        EXPECT_TRUE(shows(editor, 165, 205 - height, BAR));
        EXPECT_TRUE(shows(editor, 165, 204 - height, PLOT));
    }

    const std::size_t fetched = owner->requests.size();
    editor->setSelectedCurve(Green);
    EXPECT_TRUE(shows(editor, 165, 190, {100, 220, 100}));
    EXPECT_EQ(owner->requests.size(), fetched);
}

TEST_F(CurvePanels, TheHistogramIsFetchedAtTheOwnersInterval) {
    owner->refreshInterval = 50;
    open();
    EXPECT_TRUE(pumpUntil([&] { return owner->requests.size() >= 3; }));
}

} // namespace
