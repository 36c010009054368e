#include "tamrixlib/common/exception.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/widgets/pickerview.h"
#include "tests/tamrixmaxutils/mtl/mtltest.h"

#include <host/classdesc.h>
#include <host/colorpicker.h>
#include <host/gamma.h>
#include <host/hold.h>
#include <host/mainwindow.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/toolkit.h>
#include <windows/window.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

using enum PickerView::Row;

std::string bytesOf(const DWORD color) {
    return std::to_string(GetRValue(color)) + ',' + std::to_string(GetGValue(color)) + ',' +
           std::to_string(GetBValue(color));
}

class Listener : public HSVCallback {
public:
    void ButtonDown() override { heard.push_back("down"); }
    void ButtonUp(BOOL) override { heard.push_back("up"); }
    void ColorChanged(const DWORD color, const BOOL buttonUp) override {
        heard.push_back(bytesOf(color) + (buttonUp ? " final" : ""));
        if (echoTo) {
            echoTo->ModifyColor(DWORD(0));
        }
    }
    void ColorChanged(const AColor color, BOOL) override { last = color; }
    void BeingDestroyed(IPoint2) override { heard.push_back("gone"); }
    void OnOK(const AColor& shown) override { heard.push_back("ok " + std::to_string(std::lround(shown.r * 255.f))); }
    void OnCancel() override { heard.push_back("cancel"); }

    std::vector<std::string> take() { return std::exchange(heard, {}); }

    ColorPicker* echoTo = nullptr;
    AColor last;

private:
    std::vector<std::string> heard;
};

class PickerPlugin : public MtlTest {
protected:
    PickerPlugin() {
        gammaMgr.Enable(TRUE);
        gammaMgr.SetDisplayGamma(2.2f);
    }

    ~PickerPlugin() override { plugin->DeleteThis(); }

    /// Waits for the picker that is on the screen.
    static wxWindow* dialog() {
        wxWindow* found = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            found = wxGetActiveWindow();
            return dynamic_cast<Tamrix::Wx::ColorPicker*>(found = found ? wxGetTopLevelParent(found) : nullptr);
        }));
        settle();
        return found;
    }

    template <typename TColor>
    std::unique_ptr<ColorPicker> open(const TColor color, const HWND owner = nullptr, const BOOL forObject = FALSE) {
        return std::unique_ptr<ColorPicker>(
            plugin->CreateColorPicker(owner, color, nullptr, &listener, u"", forObject));
    }

    ColPick* plugin =
        static_cast<ColPick*>(ClassDirectory::GetInstance().FindClass(u"Tamrix Improved Picker")->Create());
    Listener listener;
};

TEST_F(PickerPlugin, AHostSwatchOpensItAndFollowsItLive) {
    const ParamID id = Tamrix::MtlParam::COLOR_DIFFUSE;
    const Color original(0.3f, 0.5f, 0.7f);
    block().SetValue(id, 0, original);
    const Rollouts ui(material());
    click(ui.param(id).window);
    const PickerView view(dialog());
    EXPECT_TRUE(dialog()->GetLabel().StartsWith("Tamrix Color Picker: "));
    EXPECT_EQ(view.text(HEX), "94BAD9");

    pressMouse(pointIn(view.slider(RED), 39, 7));
    EXPECT_NEAR(block().GetColor(id).r, std::pow(0.2f, 2.2f), 1e-6f);
    moveMouse(pointIn(view.slider(RED), 199, 7));
    EXPECT_EQ(ui.param(id).color().r, 1.f);
    releaseMouse();

    theHold.Undo();
    EXPECT_TRUE(pumpUntil([&] { return view.text(HEX) == "94BAD9"; })) << "the drag is one step";

    view.enter(HEX, "00FF00");
    EXPECT_EQ(block().GetColor(id), Color(0.f, 1.f, 0.f));
    const wxWeakRef<wxWindow> window = dialog();
    view.press("Cancel");
    EXPECT_EQ(block().GetColor(id), original);
    EXPECT_TRUE(pumpUntil([&] { return !window; }));
}

TEST_F(PickerPlugin, AModalOneChangesTheColourOnlyWhenConfirmed) {
    DWORD packed = RGB(128, 128, 128);
    IPoint2 position(400, 300);
    {
        const When user = whenDialogOpens(u"Tamrix Color Picker: Diffuse", [](wxWindow* window) {
            EXPECT_FALSE(IsWindowEnabled(GetCOREInterface()->GetMAXHWnd()));
            PickerView(window).enter(GREEN, "255");
            PickerView(window).press("OK");
        });
        EXPECT_TRUE(plugin->ModalColorPicker(nullptr, &packed, &position, &listener, u"Diffuse"));
    }
    EXPECT_EQ(bytesOf(packed), "128,255,128");
    EXPECT_THAT(listener.take(), ElementsAre("down", "128,255,128", "128,255,128 final", "up", "ok 186", "gone"));
    EXPECT_EQ(position, IPoint2(400, 300));

    AColor color(0.1f, -0.5f, 3.f);
    const When user = whenDialogOpens(u"Tamrix Color Picker", [](wxWindow* window) {
        EXPECT_EQ(window->GetPosition(), wxPoint(400, 300));
        PickerView(window).enter(RED, "255");
        PickerView(window).press("Cancel");
    });
    EXPECT_FALSE(plugin->ModalColorPicker(nullptr, &color, nullptr, &listener, nullptr));
    EXPECT_EQ(color, AColor(0.1f, -0.5f, 3.f));
    EXPECT_EQ(listener.last, color);
    EXPECT_THAT(listener.take(), ElementsAre("down", "up", "cancel", "gone"));
    EXPECT_THROW(plugin->Execute(0), Tamrix::Exception);
}

TEST_F(PickerPlugin, ItFollowsTheHostButNotItsOwnEcho) {
    const auto picker = open(RGB(255, 0, 0));
    const PickerView view(dialog());
    listener.echoTo = picker.get();
    view.enter(BLUE, "255");
    EXPECT_EQ(view.text(HEX), "FF00FF");
    listener.take();

    picker->ModifyColor(AColor(2.f, 2.f, 2.f));
    picker->ModifyColor(AColor(1.f, 1.f, 1.f));
    EXPECT_EQ(picker->GetAColor(), AColor(1.f, 1.f, 1.f));

    Listener next;
    picker->InstallNewCB(RGB(0, 255, 0), &next, u"Next");
    EXPECT_EQ(dialog()->GetLabel(), "Tamrix Color Picker: Next");
    pressMouse(centerOf(view.pick()));
    pressKey("Escape");
    releaseMouse();
    EXPECT_THAT(next.take(), ElementsAre("down", "0,255,0 final", "up")) << "an edit that changes nothing";
    EXPECT_THAT(listener.take(), IsEmpty());
}

TEST_F(PickerPlugin, TheHostsShortcutsAreOffOnlyWhileTheUserTypes) {
    const auto picker = open(RGB(255, 0, 0));
    const PickerView view(dialog());
    click(centerOf(view.field(HEX)));
    EXPECT_FALSE(AcceleratorsEnabled());
    view.averaging()->SetFocus();
    settle();
    EXPECT_TRUE(AcceleratorsEnabled());

    view.type(RED, "7");
    EXPECT_FALSE(AcceleratorsEnabled());
    const IPoint2 position = picker->GetPosition();
    picker->Disconnect();
    settle();
    EXPECT_TRUE(AcceleratorsEnabled());
    picker->Disconnect();
    picker->ModifyColor(DWORD(0));
    EXPECT_EQ(picker->GetPosition(), position);
    EXPECT_THAT(listener.take(), ElementsAre("gone"));
}

TEST_F(PickerPlugin, AnObjectsColourGoesToTheOwnerWindow) {
    static WPARAM added;
    const WNDPROC procedure = [](const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
        added = message == WM_ADD_COLOR ? wParam : added;
        return DefWindowProcW(window, message, wParam, lParam);
    };
    const HWND owner = GetHwndOf(new wxFrame(nullptr, wxID_ANY, "Owner"));
    SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));

    const auto picker = open(AColor(2.f, 0.f, 0.f), owner, TRUE);
    const PickerView view(dialog());
    view.enter(GREEN, "186");
    view.press("Add color");
    EXPECT_EQ(bytesOf(added), "255,127,0");
    view.press("Cancel");
    EXPECT_THAT(listener.take(), ElementsAre("gone"));
    DestroyWindow(owner);
}

TEST_F(PickerPlugin, TheRendererKeepsRangeAndSpaceInItsSystemSettings) {
    const auto picker = open(RGB(255, 0, 0));
    const PickerView view(dialog());
    EXPECT_EQ(view.text(RED), "255");
    view.press("0-100%");
    view.press("sRGB");
    view.press("OK");
    EXPECT_EQ(script("r.colorpicker_range"), "2");
    EXPECT_EQ(script("r.colorpicker_space"), "0");
    script("r.colorpicker_range = 0; r.colorpicker_space = 1");
}

} // namespace
} // namespace Testing
