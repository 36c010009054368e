// Every control of every rollout worked with the mouse and the keyboard, as a user would.

#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tests/support/gui/screen.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmax/rendersetup/rendersetuptest.h"

#include <engine/propertyids.h>
#include <engine/statistics.h>
#include <host/custcontrols.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/window.h>

#include <map>
#include <set>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr const char16_t* PAGES[] = {u"Scene", u"Camera", u"Performance", u"System"};
constexpr int IDC_PASS_LIMIT_EDIT = 2112;
/// The platform's BS_RADIOBUTTON.
constexpr LONG_PTR PLAIN_RADIO_BUTTON = 0x4;

std::u16string classOf(const HWND control) {
    char16_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

std::u16string editText(const HWND edit) {
    ICustEdit* const custom = GetICustEdit(edit);
    MSTR text;
    custom->GetText(text);
    ReleaseICustEdit(custom);
    return text.data();
}

class Walk : public RenderSetup {
protected:
    static TamrixRendParamDlg& paramDialog() { return *TamrixMax::getActive()->getParamDialog(); }

    static void goTo(const int pageIndex) {
        click(GetDlgItem(dialog()->GetHWnd(), 200 + pageIndex + 1));
        settle();
    }

    static std::vector<int> rolloutsOf(const int page) {
        std::vector<int> ids;
        for (const Abstract::Rollout* const rollout : paramDialog().getOpenRollouts()) {
            if (rollout->getPage() == page) {
                ids.push_back(rollout->getRolloutId());
            }
        }
        return ids;
    }

    /// Enabled or not, of every control of the open rollouts that has a widget.
    static std::map<std::pair<int, int>, bool> enableStates() {
        std::map<std::pair<int, int>, bool> states;
        for (const Abstract::Rollout* const rollout : paramDialog().getOpenRollouts()) {
            for (const auto& [controlId, widget] : rollout->getWidgetsByControl()) {
                states[{rollout->getRolloutId(), controlId}] =
                    IsWindowEnabled(GetDlgItem(rollout->getHwnd(), controlId)) != FALSE;
            }
        }
        return states;
    }

    /// The first key of the widget that owns the control; negative for a command.
    static int keyOf(const Abstract::Rollout& rollout, const int controlId) {
        const Abstract::Widget* const widget = rollout.getWidgetsByControl().at(controlId);
        for (const auto& [key, held] : rollout.getWidgetsByProperty()) {
            if (held == widget) {
                return key;
            }
        }
        return -1;
    }

    static Property stored(const int key) { return settingsOf().get(key); }

    static IMaxSettings& settingsOf() { return TamrixMax::getActive()->getSettings(); }

    /// Types into an edit field and presses Enter.
    static void typeInto(const HWND edit, const std::string& text) {
        click(reach(edit));
        pressKey("ctrl+a");
        typeText(text);
        pressKey("Return");
        settle();
        pumpPending();
    }

    /// Works the control once. Answers false for one that this walk leaves to the tests of its command.
    static bool work(const Abstract::Rollout& rollout, const HWND control) {
        const std::u16string kind = classOf(control);
        if (kind == u"Button") {
            const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & 0xF;
            const bool isRadio = type == BS_AUTORADIOBUTTON || type == PLAIN_RADIO_BUTTON;
            if (isRadio && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                return false;
            }
            click(reach(control));
        } else if (kind == CUSTEDITWINDOWCLASS) {
            const std::u16string shown = editText(control);
            char* end = nullptr;
            const std::string text = MSTR(shown).ToUTF8();
            const double number = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0') {
                typeInto(control, "walked");
            } else {
                const std::string before = text;
                typeInto(control, std::to_string(int(number) + 1));
                // At its maximum, one less.
                if (MSTR(editText(control)).ToUTF8() == before) {
                    typeInto(control, std::to_string(int(number) - 1));
                }
            }
        } else if (kind == u"ComboBox") {
            const int count = int(SendMessageW(control, CB_GETCOUNT, 0, 0));
            if (count < 2) {
                return false;
            }
            const int next = (int(SendMessageW(control, CB_GETCURSEL, 0, 0)) + 1) % count;
            click(reach(control));
            if (!pumpUntil(isMenuOpen)) {
                return false;
            }
            clickMenuItem(next);
        } else if (kind == u"ColorSwatch") {
            RolloutControl(reach(control)).pickColor(Color(0.25f, 0.5f, 0.75f));
        } else if (kind == u"Edit") {
            click(reach(control));
            pressKey("ctrl+a");
            typeText("walked");
            // It stores on losing the focus, to another field.
            for (const auto& [otherId, widget] : rollout.getWidgetsByControl()) {
                const HWND other = GetDlgItem(rollout.getHwnd(), otherId);
                if (classOf(other) == CUSTEDITWINDOWCLASS && IsWindowEnabled(other) && IsWindowVisible(other)) {
                    click(reach(other));
                    break;
                }
            }
        } else {
            return false;
        }
        settle();
        pumpPending();
        return true;
    }
};

TEST_F(Walk, EveryControlEditsItsSettingAndFollowsItsEnablingRule) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::DEVEL_ENABLE, true);
    open();
    WindowsStandin::ScriptedUser user;
    int worked = 0;
    std::set<int> walkedRollouts;
    for (int pageIndex = 0; pageIndex < 4; ++pageIndex) {
        goTo(pageIndex);
        const int page = PAGE_SCENE + pageIndex;
        // Everything expanded, reached with the mouse wheel.
        IRollupWindow& rollup = RenderSetup::page(PAGES[pageIndex]);
        for (int i = 0; i < rollup.GetNumPanels(); ++i) {
            rollup.SetPanelOpen(i, TRUE);
        }
        settle();
        for (const int id : rolloutsOf(page)) {
            Abstract::Rollout* rollout = paramDialog().findRollout(id);
            if (!rollout) {
                continue;
            }
            const MSTR title = rollout->getTitle().cStr();
            offerScreenshot(dialog()->GetHWnd(), "rendersetup-walk-" + std::to_string(id));
            std::vector<int> controls;
            for (const auto& [controlId, widget] : rollout->getWidgetsByControl()) {
                controls.push_back(controlId);
            }
            for (const int controlId : controls) {
                // A control may swap the rollouts of the page.
                rollout = paramDialog().findRollout(id);
                if (!rollout) {
                    break;
                }
                const int key = keyOf(*rollout, controlId);
                const HWND control = GetDlgItem(rollout->getHwnd(), controlId);
                // Arrows go with their edit field; materials, maps and node lists have tests of their own.
                const std::u16string kind = classOf(control);
                if (key < 0 || !IsWindowVisible(control) || kind == SPINNERWINDOWCLASS || kind == u"CustButton") {
                    continue;
                }
                const bool enabled = IsWindowEnabled(control) != FALSE;
                const Property before = stored(key);
                if (!enabled) {
                    // Keys would go to whatever has the focus: the mouse alone must not reach it.
                    click(reach(control));
                    settle();
                    pumpPending();
                } else if (!work(*rollout, control)) {
                    continue;
                }
                ++worked;
                Property after = stored(key);
                if (enabled) {
                    EXPECT_FALSE(after == before) << title.ToUTF8() << ": control " << controlId << ", setting " << key;
                } else {
                    EXPECT_TRUE(after == before)
                        << title.ToUTF8() << ": disabled control " << controlId << " edited " << key;
                }
            }
            walkedRollouts.insert(id);
        }
    }
    EXPECT_GT(worked, 80);
    for (const int id :
         {ROLLOUT_MAIN, ROLLOUT_ENVIRONMENT, ROLLOUT_POSTPROCESSING, ROLLOUT_BLOOM_GLARE, ROLLOUT_CAMERA,
          ROLLOUT_PERFORMANCE_STICKY, ROLLOUT_PERFORMANCE, ROLLOUT_DEVEL, ROLLOUT_FRAMEBUFFER, ROLLOUT_DR}) {
        EXPECT_TRUE(walkedRollouts.contains(id)) << id;
    }

    // After all these edits, each control is enabled exactly as a freshly opened Render Setup enables it.
    const std::map<std::pair<int, int>, bool> live = enableStates();
    GetCOREInterface()->CloseRenderDialog();
    open();
    const std::map<std::pair<int, int>, bool> fresh = enableStates();
    for (const auto& [control, state] : fresh) {
        if (const auto found = live.find(control); found != live.end()) {
            EXPECT_EQ(found->second, state) << "rollout " << control.first << ", control " << control.second;
        }
    }
}

TEST_F(Walk, APassLimitTypedInStopsTheNextRenderThere) {
    open();
    goTo(0);
    showAlone(u"Scene", u"General Settings");
    const HWND edit = GetDlgItem(rollout(u"Scene", u"General Settings"), IDC_PASS_LIMIT_EDIT);
    click(reach(edit));
    pressKey("ctrl+a");
    typeText("7");
    pressKey("Return");
    settle();
    pumpPending();
    EXPECT_EQ(settings().get(Prop::PASS_LIMIT).asInt(), 7);
    GetCOREInterface()->CloseRenderDialog();
    render("Sphere radius:20");
    EXPECT_EQ(core().getStatistics().getCounter(StatCounter::PASSES), 7);
}

} // namespace
} // namespace Testing
