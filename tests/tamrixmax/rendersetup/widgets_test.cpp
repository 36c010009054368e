#include "tamrixlib/utility/translationtable.h"
#include "tamrixmax/rendersetup/rollout.h"
#include "tamrixmax/rendersetup/widgets.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/propertydescriptor.h>
#include <host/animation.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/paramblock.h>
#include <host/rollup.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/input.h>
#include <windows/messages.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

enum Control {
    IDC_ENABLE = 2001,
    IDC_PASSES_EDIT,
    IDC_PASSES_SPIN,
    IDC_ROTATION_EDIT,
    IDC_ROTATION_SPIN,
    IDC_TITLE,
    IDC_ENGINE,
    IDC_SOURCE_COLOR,
    IDC_SOURCE_SKY,
    IDC_BG_COLOR,
    IDC_HOURS_EDIT,
    IDC_HOURS_SPIN,
    IDC_MINUTES_EDIT,
    IDC_MINUTES_SPIN,
    IDC_SECONDS_EDIT,
    IDC_SECONDS_SPIN,
    IDC_RESET,
    IDC_OPTIONS,
    IDC_BALANCE_EDIT,
    IDC_BALANCE_SPIN,
    IDC_BG_MAP,
    IDC_SEED_EDIT,
    IDC_SEED_SPIN,
};

constexpr int ROLLUP = 100;

/// Counts what the widgets write, and passes everything on to the renderer's store.
class CountingSettings final : public IMaxSettings {
public:
    explicit CountingSettings(IMaxSettings& store) : store(store) {}

    using IMaxSettings::get;
    Property get(const PropertyId id) const override { return store.get(id); }
    Property get(const PropertyId id, const TimeValue t, Interval& valid) const override {
        return store.get(id, t, valid);
    }
    void set(const PropertyId id, const Property& value) override {
        writes.push_back(id);
        store.set(id, value);
    }
    void setOverride(const PropertyId id, const Property& value) override { store.setOverride(id, value); }
    bool isOverridden(const PropertyId id) const override { return store.isOverridden(id); }
    void clearCameraOverrides() override { store.clearCameraOverrides(); }
    IParamBlock2* getPblock() const override { return store.getPblock(); }
    Texmap* getTexmap(const ParamID id) const override { return store.getTexmap(id); }
    void setTexmap(const ParamID id, Texmap* map) override { store.setTexmap(id, map); }
    ::Mtl* getMtl(const ParamID id) const override { return store.getMtl(id); }
    void setMtl(const ParamID id, ::Mtl* material) override { store.setMtl(id, material); }

    IMaxSettings& store;
    std::vector<PropertyId> writes;
};

constexpr Abstract::Rollout::ComboItem ENGINES[] = {{0, u"First"}, {2, u"Third"}, {4, u"Fifth"}};
constexpr Abstract::Rollout::RadioItem SOURCES[] = {{0, IDC_SOURCE_COLOR, u"The host's background"},
                                                    {1, IDC_SOURCE_SKY, nullptr}};

class SampleRollout final : public Abstract::Rollout {
public:
    explicit SampleRollout(IMaxSettings& settings) : Rollout(settings, 1, 0, 2, u"Sample") {}

    DialogTemplate getTemplate() const override {
        return {{
            Dlg::checkBox(IDC_ENABLE, u"Enable LUT"),
            Dlg::row({Dlg::label(u"Passes"), Dlg::spinner(IDC_PASSES_EDIT, IDC_PASSES_SPIN)}),
            Dlg::row({Dlg::label(u"Rotation"), Dlg::spinner(IDC_ROTATION_EDIT, IDC_ROTATION_SPIN)}),
            Dlg::row({Dlg::label(u"Balance"), Dlg::spinner(IDC_BALANCE_EDIT, IDC_BALANCE_SPIN)}),
            Dlg::row({Dlg::label(u"Seed"), Dlg::spinner(IDC_SEED_EDIT, IDC_SEED_SPIN)}),
            Dlg::row({Dlg::label(u"Title"), Dlg::custEdit(IDC_TITLE)}),
            Dlg::row({Dlg::label(u"Engine"), Dlg::comboBox(IDC_ENGINE)}),
            Dlg::row({Dlg::radioButton(IDC_SOURCE_COLOR, u"Color"), Dlg::radioButton(IDC_SOURCE_SKY, u"Sky")}),
            Dlg::row({Dlg::label(u"Background"), Dlg::colorSwatch(IDC_BG_COLOR)}),
            Dlg::row({Dlg::spinner(IDC_HOURS_EDIT, IDC_HOURS_SPIN), Dlg::spinner(IDC_MINUTES_EDIT, IDC_MINUTES_SPIN),
                      Dlg::spinner(IDC_SECONDS_EDIT, IDC_SECONDS_SPIN)}),
            Dlg::textArea(IDC_OPTIONS, 3),
            Dlg::custButton(IDC_RESET, u"Reset"),
            Dlg::custButton(IDC_BG_MAP),
        }};
    }

    void onMessage(const int controlId, const UINT message, WPARAM, LPARAM) override {
        messages.emplace_back(controlId, message);
    }

    std::vector<std::pair<int, UINT>> messages;
    std::vector<bool> clicks;
    /// A rule for a setting that the page does not show changes nothing.
    std::vector<Utils::EnablingRule> rules = {{{Prop::LUT_OPACITY}, false}};

protected:
    std::vector<Utils::EnablingRule> getEnablingRules() const override { return rules; }

    void createControls() override {
        addCheckbox(Prop::LUT_ENABLE, IDC_ENABLE, u"Applies the look-up table");
        addSpinner(Prop::PASS_LIMIT, IDC_PASSES_EDIT, IDC_PASSES_SPIN, u"Stops after so many passes");
        addSpinner(Prop::GLARE_ROTATION, IDC_ROTATION_EDIT, IDC_ROTATION_SPIN, u"", 0.5f);
        addSpinner(Prop::WHITE_BALANCE, IDC_BALANCE_EDIT, IDC_BALANCE_SPIN, u"", 1000.f);
        addSpinner(Prop::RANDOM_SEED, IDC_SEED_EDIT, IDC_SEED_SPIN, u"");
        addTextedit(Prop::VFB_TITLE, IDC_TITLE, u"The window's title");
        addComboBox(Prop::RENDER_ENGINE, IDC_ENGINE, ENGINES, u"");
        addRadio(Prop::BG_SOURCE, SOURCES);
        addColorswatch(Prop::BG_COLOR, IDC_BG_COLOR, u"Background", u"");
        addTimeSpinner(Prop::TIME_LIMIT, IDC_HOURS_EDIT, IDC_HOURS_SPIN, IDC_MINUTES_EDIT, IDC_MINUTES_SPIN,
                       IDC_SECONDS_EDIT, IDC_SECONDS_SPIN, u"");
        addTextarea(Prop::STRING_OPTIONS, IDC_OPTIONS);
        addMtlMapButton(RendererParam::BG_TEXMAP, IDC_BG_MAP, 1, u"");
        addButton(
            IDC_RESET, [this](Rollout&, const bool left) { clicks.push_back(left); }, true, u"Resets");
    }
};

INT_PTR plainFrame(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class Widgets : public RenderTest {
protected:
    Widgets() : counting(settings()) {}
    ~Widgets() override { close(); }

    void open() {
        const DialogTemplate frame{{Dlg::control(ROLLUPWINDOWCLASS, ROLLUP).height(420).fills()}, u"Widgets", 320};
        window = CreateDialogIndirectParamW(nullptr, &frame, GetCOREInterface()->GetMAXHWnd(), plainFrame, 0);
        rollup = GetIRollup(GetDlgItem(window, ROLLUP));
        rollout = std::make_unique<SampleRollout>(counting);
        rollup->AppendRollup(rollout->getTemplate(), rollout->getDialogId(), Abstract::Rollout::dialogProc,
                             rollout->getTitle().cStr(), reinterpret_cast<LPARAM>(rollout.get()));
        rollout->updateEnableStates();
        ShowWindow(window, SW_SHOW);
        settle();
    }

    void close() {
        if (window) {
            rollup->DeleteRollup(0, 1);
            rollout.reset();
            ReleaseIRollup(rollup);
            DestroyWindow(std::exchange(window, nullptr));
        }
    }

    HWND control(const int id) const { return GetDlgItem(rollout->getHwnd(), id); }

    /// As a user does: clicks into the field, selects what is there and types.
    void typeInto(const int editId, const std::string& text) const {
        click(control(editId));
        pressKey("ctrl+a");
        typeText(text);
        pressKey("Return");
        settle();
    }

    std::size_t writesOf(const PropertyId id) const { return std::ranges::count(counting.writes, id); }

    CountingSettings counting;
    HWND window = nullptr;
    IRollupWindow* rollup = nullptr;
    std::unique_ptr<SampleRollout> rollout;
};

TEST_F(Widgets, OpeningShowsTheStoredValuesAndWritesNothing) {
    settings().set(Prop::LUT_ENABLE, true);
    settings().set(Prop::PASS_LIMIT, 77);
    settings().set(Prop::VFB_TITLE, u"Stored title");
    settings().set(Prop::RENDER_ENGINE, 4);
    settings().set(Prop::BG_SOURCE, 1);
    settings().set(Prop::TIME_LIMIT, (3600 + 2 * 60 + 3) * 1000);
    settings().set(Prop::STRING_OPTIONS, u"a = 1");
    open();

    EXPECT_THAT(counting.writes, testing::IsEmpty());
    EXPECT_EQ(IsDlgButtonChecked(rollout->getHwnd(), IDC_ENABLE), BST_CHECKED);
    ISpinnerControl* passes = GetISpinner(control(IDC_PASSES_SPIN));
    EXPECT_EQ(passes->GetIVal(), 77);
    ReleaseISpinner(passes);
    ICustEdit* title = GetICustEdit(control(IDC_TITLE));
    MSTR shown;
    title->GetText(shown);
    EXPECT_EQ(shown, MSTR(u"Stored title"));
    ReleaseICustEdit(title);
    EXPECT_EQ(WinApi::ComboBoxWrapper(control(IDC_ENGINE)).getSelectedString(), u"Fifth");
    EXPECT_EQ(IsDlgButtonChecked(rollout->getHwnd(), IDC_SOURCE_SKY), BST_CHECKED);
    for (const auto& [spin, part] : {std::pair{IDC_HOURS_SPIN, 1}, {IDC_MINUTES_SPIN, 2}, {IDC_SECONDS_SPIN, 3}}) {
        ISpinnerControl* spinner = GetISpinner(control(spin));
        EXPECT_EQ(spinner->GetIVal(), part);
        ReleaseISpinner(spinner);
    }
    std::u16string text(64, u'\0');
    text.resize(GetWindowTextW(control(IDC_OPTIONS), text.data(), 64));
    EXPECT_EQ(text, u"a = 1");
}

TEST_F(Widgets, TypingAndClickingChangeTheStoreOnce) {
    settings().set(Prop::LUT_ENABLE, false);
    settings().set(Prop::BG_SOURCE, 0);
    open();

    click(control(IDC_ENABLE));
    settle();
    EXPECT_TRUE(settings().get(Prop::LUT_ENABLE).asBool());
    EXPECT_EQ(writesOf(Prop::LUT_ENABLE), 1u);

    typeInto(IDC_PASSES_EDIT, "12");
    EXPECT_EQ(settings().get(Prop::PASS_LIMIT).asInt(), 12);
    EXPECT_EQ(writesOf(Prop::PASS_LIMIT), 1u);

    typeInto(IDC_TITLE, "Typed");
    EXPECT_EQ(settings().get(Prop::VFB_TITLE).asString(), u"Typed");
    EXPECT_EQ(writesOf(Prop::VFB_TITLE), 1u);

    click(control(IDC_SOURCE_SKY));
    settle();
    EXPECT_EQ(settings().get(Prop::BG_SOURCE).asInt(), 1);
    EXPECT_EQ(writesOf(Prop::BG_SOURCE), 1u);
}

TEST_F(Widgets, SpinnersConvertWithTheirScaleAndKeepTheTablesLimits) {
    settings().set(Prop::GLARE_ROTATION, 30.f);
    settings().set(Prop::WHITE_BALANCE, 6500.f);
    open();
    ISpinnerControl* rotation = GetISpinner(control(IDC_ROTATION_SPIN));
    EXPECT_FLOAT_EQ(rotation->GetFVal(), 60.f);
    ISpinnerControl* balance = GetISpinner(control(IDC_BALANCE_SPIN));
    EXPECT_FLOAT_EQ(balance->GetFVal(), 6.5f);

    typeInto(IDC_BALANCE_EDIT, "2.5");
    EXPECT_FLOAT_EQ(settings().get(Prop::WHITE_BALANCE).asFloat(), 2500.f);
    // The table's range is -360 to 360 degrees, which the scale shows as -720 to 720.
    typeInto(IDC_ROTATION_EDIT, "1000");
    EXPECT_FLOAT_EQ(rotation->GetFVal(), 720.f);
    EXPECT_FLOAT_EQ(settings().get(Prop::GLARE_ROTATION).asFloat(), 360.f);
    ReleaseISpinner(rotation);
    ReleaseISpinner(balance);
}

TEST_F(Widgets, AnIntSpinnerStopsAtTheLargestValueThatItCanShow) {
    // The table allows the whole range of an int; the spinner ends at 2^30 - 1.
    open();
    typeInto(IDC_SEED_EDIT, "2000000000");
    ISpinnerControl* seed = GetISpinner(control(IDC_SEED_SPIN));
    EXPECT_EQ(seed->GetIVal(), 1073741823);
    ReleaseISpinner(seed);
    EXPECT_EQ(settings().get(Prop::RANDOM_SEED).asInt(), 1073741823);
}

TEST_F(Widgets, ASpinnerShowsTheKeysOfItsAnimatedSetting) {
    constexpr TimeValue KEYED = 4800;
    AnimateOn();
    settings().getPblock()->SetValue(ParamID(Prop::WHITE_BALANCE), KEYED, 5000.f);
    AnimateOff();
    open();
    RECT frame = {};
    GetWindowRect(control(IDC_BALANCE_SPIN), &frame);
    const POINT corner = {frame.left, frame.top};
    const COLORREF keyFrame = RGB(220, 30, 30);
    for (const TimeValue t : {KEYED, KEYED / 2, KEYED}) {
        GetCOREInterface()->SetTime(t);
        rollout->findWidget(Prop::WHITE_BALANCE)->updateControl(counting, t);
        InvalidateRect(control(IDC_BALANCE_SPIN), nullptr, TRUE);
        EXPECT_TRUE(pumpUntil([&] { return (screenColorAt(corner) == keyFrame) == (t == KEYED); })) << t;
    }
    GetCOREInterface()->SetTime(0);
}

TEST_F(Widgets, AChangeFromElsewhereRefreshesTheControlWithoutWritingBack) {
    open();
    settings().set(Prop::PASS_LIMIT, 321);
    settings().set(Prop::VFB_TITLE, u"From a script");
    for (const PropertyId id : {Prop::PASS_LIMIT, Prop::VFB_TITLE}) {
        rollout->findWidget(id)->updateControl(counting, GetCOREInterface()->GetTime());
    }
    pumpPending();
    ISpinnerControl* passes = GetISpinner(control(IDC_PASSES_SPIN));
    EXPECT_EQ(passes->GetIVal(), 321);
    ReleaseISpinner(passes);
    EXPECT_THAT(counting.writes, testing::IsEmpty());
    // A message of the refreshed control finds nothing to write.
    SendMessageW(rollout->getHwnd(), WM_CUSTEDIT_ENTER, IDC_TITLE, 0);
    SendMessageW(rollout->getHwnd(), CC_SPINNER_CHANGE, IDC_PASSES_SPIN, 0);
    EXPECT_THAT(counting.writes, testing::IsEmpty());
}

TEST_F(Widgets, ATextAreaStoresWhenItLosesTheFocus) {
    settings().set(Prop::STRING_OPTIONS, u"");
    open();
    click(control(IDC_OPTIONS));
    typeText("x = 2");
    settle();
    EXPECT_EQ(settings().get(Prop::STRING_OPTIONS).asString(), u"");
    click(control(IDC_TITLE));
    settle();
    EXPECT_EQ(settings().get(Prop::STRING_OPTIONS).asString(), u"x = 2");
}

TEST_F(Widgets, TheTimeSpinnerWritesOnEveryMessage) {
    open();
    typeInto(IDC_MINUTES_EDIT, "5");
    EXPECT_EQ(settings().get(Prop::TIME_LIMIT).asInt(), 5 * 60000);
    const std::size_t before = writesOf(Prop::TIME_LIMIT);
    SendMessageW(rollout->getHwnd(), CC_SPINNER_CHANGE, IDC_SECONDS_SPIN, 0);
    EXPECT_EQ(writesOf(Prop::TIME_LIMIT), before + 1);
}

TEST_F(Widgets, ComboBoxesShowTheFirstItemForAValueTheyDoNotList) {
    settings().set(Prop::RENDER_ENGINE, 3);
    open();
    EXPECT_EQ(WinApi::ComboBoxWrapper(control(IDC_ENGINE)).getSelectedString(), u"First");
    EXPECT_THAT(counting.writes, testing::IsEmpty());
}

TEST_F(Widgets, ButtonsGetNegativeKeysAndTellLeftFromRightClicks) {
    open();
    EXPECT_NE(rollout->findWidget(-1), nullptr);
    EXPECT_EQ(rollout->findWidget(-2), nullptr);
    click(control(IDC_RESET));
    click(control(IDC_RESET), MouseButton::RIGHT);
    settle();
    EXPECT_EQ(rollout->clicks, (std::vector<bool>{true, false}));
    // The rollout hears of the click after its widget.
    EXPECT_NE(std::ranges::find(rollout->messages, std::pair{int(IDC_RESET), UINT(WM_COMMAND)}),
              rollout->messages.end());
}

TEST_F(Widgets, EnableRulesGreyTheirWidgets) {
    open();
    rollout->enable(Prop::PASS_LIMIT, false);
    EXPECT_FALSE(IsWindowEnabled(control(IDC_PASSES_SPIN)));
    rollout->enable(Prop::LUT_ENABLE, false);
    EXPECT_FALSE(IsWindowEnabled(control(IDC_ENABLE)));
    rollout->enable(Prop::LUT_ENABLE, true);
    EXPECT_TRUE(IsWindowEnabled(control(IDC_ENABLE)));
}

TEST_F(Widgets, ARuleSwitchesOnlyTheHalfOfASpinnerThatItNames) {
    open();
    const auto enabled = [&](const int id) { return bool(IsWindowEnabled(control(id))); };
    for (const bool on : {false, true}) {
        rollout->rules = {{{Utils::arrowsOf(Prop::RANDOM_SEED), Utils::editOf(Prop::TIME_LIMIT),
                            Utils::dialogItem(IDC_RESET), Prop::VFB_TITLE},
                           on}};
        rollout->updateEnableStates();
        EXPECT_EQ(enabled(IDC_SEED_SPIN), on);
        EXPECT_TRUE(enabled(IDC_SEED_EDIT)) << "the seed's field";
        for (const int edit : {IDC_HOURS_EDIT, IDC_MINUTES_EDIT, IDC_SECONDS_EDIT}) {
            EXPECT_EQ(enabled(edit), on) << edit;
        }
        EXPECT_TRUE(enabled(IDC_MINUTES_SPIN)) << "the time's arrows";
        EXPECT_EQ(enabled(IDC_RESET), on);
        EXPECT_EQ(enabled(IDC_TITLE), on);
        EXPECT_TRUE(enabled(IDC_PASSES_EDIT) && enabled(IDC_PASSES_SPIN)) << "a setting without a rule";
    }
}

TEST_F(Widgets, TheMapButtonStoresTheChosenMapAndNoneEmptiesTheSlot) {
    script("r.bg_texmap = Checker()");
    open();
    ICustButton* button = GetICustButton(control(IDC_BG_MAP));
    MSTR shown;
    button->GetText(shown);
    EXPECT_EQ(shown, settings().getTexmap(RendererParam::BG_TEXMAP)->GetFullName());
    {
        const ListAnswer user(u"Material/Map Browser", std::vector<MSTR>{u"None"});
        click(control(IDC_BG_MAP));
        settle();
    }
    EXPECT_EQ(settings().getTexmap(RendererParam::BG_TEXMAP), nullptr);
    button->GetText(shown);
    EXPECT_EQ(shown, MSTR(u"None"));
    {
        const ListAnswer user(u"Material/Map Browser", std::nullopt);
        click(control(IDC_BG_MAP));
        settle();
    }
    EXPECT_EQ(settings().getTexmap(RendererParam::BG_TEXMAP), nullptr);
    ReleaseICustButton(button);
}

TEST_F(Widgets, TooltipsShowOnlyWhileTheyAreSwitchedOn) {
    open();
    EXPECT_EQ(WindowsStandin::tooltipOf(control(IDC_PASSES_SPIN)), u"");
    rollout->setTooltipsEnabled(true);
    pumpPending();
    // A spinner's tooltip is on its field as well as on its arrows.
    for (const int id : {IDC_PASSES_EDIT, IDC_PASSES_SPIN}) {
        EXPECT_EQ(WindowsStandin::tooltipOf(control(id)), u"Stops after so many passes") << id;
    }
    EXPECT_EQ(WindowsStandin::tooltipOf(control(IDC_SOURCE_COLOR)), u"The host's background");
    for (const int id : {IDC_SOURCE_SKY, IDC_OPTIONS, IDC_ROTATION_EDIT}) {
        EXPECT_EQ(WindowsStandin::tooltipOf(control(id)), u"") << id;
    }
    rollout->setTooltipsEnabled(false);
    pumpPending();
    EXPECT_EQ(WindowsStandin::tooltipOf(control(IDC_PASSES_SPIN)), u"");
}

} // namespace
} // namespace Testing
