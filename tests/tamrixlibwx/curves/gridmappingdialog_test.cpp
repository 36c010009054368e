#include "tamrixlibwx/curves/curvepanel.h"
#include "tamrixlibwx/curves/customgradient.h"
#include "tamrixlibwx/curves/gradientcontrol.h"
#include "tamrixlibwx/curves/gridmappingdialog.h"
#include "tamrixlibwx/widgets/button.h"
#include "tests/tamrixlibwx/curves/curveowner.h"

#include <windows/toolkit.h>

#include <wx/textctrl.h>

using namespace Tamrix;
using namespace Testing;

namespace {

struct GridOwner : Wx::GridMappingDialogCallbacks {
    void onMappingChanged(const GridMapping& mapping) override { reports.push_back(mapping); }
    float computeAutoScale() override { return autoScale.value(); }
    bool canAutoScale() override { return autoScale.hasValue(); }
    void storePosition(const wxPoint where) override { position = where; }
    void onWindowCreated(wxWindow*) override { ++windows; }
    void onWindowDestroyed(wxWindow*) override { --windows; }
    void onTextFocusGet() override { ++focusedFields; }
    void onTextFocusLost() override { --focusedFields; }
    bool usesCustomGradient() override { return custom; }
    Rgb getGradientColor(const float x, const float scaling) override { return Rgb(x, scaling / 10.f, 0.f); }

    Optional<float> autoScale;
    bool custom = false;

    std::vector<GridMapping> reports;
    wxPoint position = wxDefaultPosition;
    int windows = 0;
    int focusedFields = 0;
};

class GridMappingDialogs : public WidgetTest {
protected:
    void open() {
        dialog = new Wx::GridMappingDialog(frame, u"Emission", initial, standard, owner, {150, 110});
        settle();
        editor = findAll<Wx::CurvePanel>(dialog).at(0);
        field = findAll<wxTextCtrl>(dialog).back();
    }

    void press(const wxString& label) {
        // The gradient's colour picker has buttons with the same labels.
        for (const wxWindow* child : dialog->GetChildren()) {
            if (child->GetLabel() == label) {
                return click(centerOf(child));
            }
        }
        ADD_FAILURE() << "No button is labelled " << label;
    }

    void typeScaling(const std::string& text) {
        click(centerOf(field));
        pressKey("ctrl+a");
        typeText(text);
    }

    bool hasGone() {
        return pumpUntil([&] { return owner->windows == 0; });
    }

    const GridMapping& latest() const { return owner->reports.at(owner->reports.size() - 1); }

    const GridMapping initial = {{{{{0.f, 1.f, 1.f}, 0.f}, {{60.f, 1.f, 1.f}, 1.f}}}, {}, 2.f};
    const GridMapping standard = {{{{{0.f, 0.f, 0.5f}, 0.f}}}, {{}, CurveInterpolation::PiecewiseLinear}, 1.f};
    const Curve bent = curveThrough({{0.f, 0.f}, {0.25f, 0.5f}, {1.f, 1.f}});
    const SharedPtr<GridOwner> owner = makeShared<GridOwner>();
    Wx::GridMappingDialog* dialog = nullptr;
    Wx::CurvePanel* editor = nullptr;
    wxTextCtrl* field = nullptr;
};

TEST_F(GridMappingDialogs, EditsReachTheOwnerAndCancelRestoresThem) {
    owner->autoScale = 1.f;
    open();
    drag(centerOf(editor), pointIn(editor, 100, 100));
    ASSERT_TRUE(pumpUntil([&] { return !owner->reports.empty() && latest().curve(0.25f) > 0.7f; }));

    const wxWindow* const gradient = findAll<Wx::GradientControl>(dialog).at(0);
    drag(pointIn(gradient, 6, 24), pointIn(gradient, gradient->GetSize().x / 4, 24));
    EXPECT_NEAR(latest().gradient.stops[0].position, 0.25f, 0.02f);
    typeScaling("0.5");
    pressKey("Return");
    EXPECT_EQ(latest().inputScaling, 0.5f);
    EXPECT_TRUE(shows(dialog, 2, 2, {68, 68, 68}));
    offerScreenshot(dialog, "gridmappingdialog");
    choose(findAll<Wx::ComboBox>(dialog).back(), 1);
    EXPECT_EQ(latest().curve.interpolation, CurveInterpolation::PiecewiseLinear);
    EXPECT_EQ(latest().curve.points.size(), 3);

    typeScaling("7");
    editor->setCurve(bent, CurveChannel::Master, true);
    press("Cancel");
    ASSERT_TRUE(hasGone());
    EXPECT_TRUE(latest().curve.isIdentity());
    EXPECT_EQ(latest().gradient.stops[0].position, 0.f);
    EXPECT_EQ(latest().inputScaling, 2.f);
    EXPECT_EQ(owner->focusedFields, 0);
    EXPECT_EQ(owner->position, wxPoint(150, 110));
}

TEST_F(GridMappingDialogs, OkAndTheCloseBoxReportNothingOfTheirOwn) {
    open();
    EXPECT_FALSE(findLabelled(dialog, "Auto-scale")->IsEnabled());
    press("OK");
    ASSERT_TRUE(hasGone());
    open();
    closeWindow(GetHwndOf(dialog));
    ASSERT_TRUE(hasGone());
    EXPECT_TRUE(owner->reports.empty());
}

TEST_F(GridMappingDialogs, ClosingKeepsEditsThatWereNotYetReported) {
    open();
    typeScaling("7");
    EXPECT_EQ(owner->focusedFields, 1);
    editor->setCurve(bent, CurveChannel::Master, true);
    dialog->Close();
    ASSERT_TRUE(hasGone());
    EXPECT_EQ(latest().curve, bent);
    EXPECT_EQ(latest().inputScaling, 7.f);
    EXPECT_EQ(owner->focusedFields, 0);
}

TEST_F(GridMappingDialogs, AutoScaleReportsOnceAndKeepsAllItsDecimals) {
    for (const auto& [computed, stored] : {std::pair{0.0002f, 0.0002f}, {0.f, 0.000001f}}) {
        owner->autoScale = computed;
        owner->reports.clear();
        open();
        press("Auto-scale");
        click(centerOf(field));
        press("OK");
        ASSERT_TRUE(hasGone());
        ASSERT_EQ(owner->reports.size(), 1u);
        EXPECT_EQ(latest().inputScaling, stored);
    }
}

TEST_F(GridMappingDialogs, ResetIsReportedButTheOwnersOwnMappingIsNot) {
    open();
    dialog->setCurrentMapping({{}, bent, 3.f});
    EXPECT_EQ(field->GetValue(), "3.0");
    EXPECT_EQ(editor->getCurrentCurves()[CurveChannel::Master], bent);
    press("Reset");
    ASSERT_EQ(owner->reports.size(), 1u);
    EXPECT_EQ(latest().curve, standard.curve);
    EXPECT_EQ(findAll<Wx::ComboBox>(dialog).back()->getSelectedIndex(), 1);
    EXPECT_TRUE(shows(dialog, 100, 15, {128, 128, 128}));
}

TEST_F(GridMappingDialogs, TheOwnersGradientFollowsTheScaling) {
    owner->custom = true;
    open();
    EXPECT_TRUE(findAll<Wx::GradientControl>(dialog).empty());
    const wxWindow* const preview = findAll<Wx::CustomGradient>(dialog).at(0);
    EXPECT_TRUE(shows(preview, 6, 29, {0, 51, 0}));
    typeScaling("6");
    pressKey("Return");
    EXPECT_TRUE(shows(preview, preview->GetSize().x - 7, 0, {255, 153, 0}));
    offerScreenshot(dialog, "gridmappingdialog-custom");
}

} // namespace
