#include "standins/host/src/ui/controls/customcontrol.h"
#include "standins/host/src/ui/dialogs/colorpicking.h"

#include <host/editors.h>
#include <windows/controls.h>

using namespace WindowsStandin;

namespace HostStandin {

namespace {

class Swatch final : public CustomControl<IColorSwatch>, public HSVCallback {
public:
    explicit Swatch(const ViewRequest& request) : CustomControl(request, newPaintedWidget(request.parent)) {}

    void connect() override {
        on(control, wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
        onPress([this](wxMouseEvent&) { control.SetFocus(); });
        on(control, wxEVT_LEFT_UP, [this](wxMouseEvent&) { openPicker(); });
        on(control, wxEVT_KEY_DOWN,
           [this](wxKeyEvent& event) { event.GetKeyCode() == WXK_SPACE ? openPicker() : event.Skip(); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == BM_CLICK) {
            openPicker();
        } else if (message == WM_DESTROY || message == WM_ENABLE) {
            ColorPicking::get().close(*this);
            redraw();
        }
        return View::onMessage(message, wParam, lParam);
    }

    SIZE naturalSize() const override { return {2 * CONTROL_HEIGHT, CONTROL_HEIGHT}; }

    AColor GetAColor() override { return color; }
    COLORREF GetColor() override { return packColor(Color(color)); }
    void SetColor(const COLORREF packed, const BOOL notify) override { SetAColor(Color(packed), notify); }
    void SetName(const MCHAR* newName) override { name = newName; }

    void SetAColor(const AColor& newColor, const BOOL notify) override {
        if (newColor != color) {
            setShown(color, newColor);
            ColorPicking::get().update(*this, color);
        }
        if (notify) {
            notifyParent(CC_COLOR_CHANGE, TRUE);
        }
    }

    void ButtonDown() override { notifyParent(CC_COLOR_BUTTONDOWN, FALSE); }
    void ButtonUp(const BOOL accept) override { notifyParent(CC_COLOR_BUTTONUP, accept); }
    void ColorChanged(const DWORD packed, const BOOL buttonUp) override { ColorChanged(Color(packed), buttonUp); }

    void ColorChanged(const AColor picked, const BOOL buttonUp) override {
        setShown(color, picked);
        notifyParent(CC_COLOR_CHANGE, buttonUp);
    }

    void BeingDestroyed(IPoint2) override {
        ColorPicking::get().forget(*this);
        notifyParent(CC_COLOR_CLOSE, FALSE);
    }

private:
    void openPicker() {
        if (control.IsEnabled()) {
            ColorPicking::get().open(*this, GetAncestor(window(), GA_ROOT), color, name);
        }
    }

    /// A disabled swatch keeps its colour, since some only serve to show one, and draws back from its frame.
    void paint() const {
        constexpr int INSET_WHEN_OFF = 4;
        wxPaintDC context(&control);
        const wxRect area = control.GetClientRect();
        context.SetPen(frameColor(control));
        context.SetBrush(faceColor(Shade::FACE));
        context.DrawRectangle(area);
        context.SetPen(*wxTRANSPARENT_PEN);
        context.SetBrush(wxColour(packColor(toDisplay(Color(color)))));
        context.DrawRectangle(wxRect(area).Deflate(control.IsEnabled() ? 1 : INSET_WHEN_OFF));
    }

    AColor color{0.f, 0.f, 0.f};
    MSTR name;
};

} // namespace

std::shared_ptr<View> newSwatch(const ViewRequest& request) {
    return std::make_shared<Swatch>(request);
}

void chooseColor(const HWND window, const AColor& color) {
    if (const std::shared_ptr<Swatch> swatch = controlOf<Swatch>(window); swatch && swatch->IsEnabled()) {
        swatch->ButtonDown();
        swatch->ColorChanged(color, TRUE);
        swatch->ButtonUp(TRUE);
    }
}

} // namespace HostStandin

IColorSwatch* GetIColorSwatch(const HWND window) {
    return HostStandin::acquireControl<HostStandin::Swatch>(window);
}

IColorSwatch* GetIColorSwatch(const HWND window, const AColor& color, const MCHAR* name) {
    IColorSwatch* swatch = GetIColorSwatch(window);
    if (swatch) {
        swatch->SetAColor(color);
        swatch->SetName(name);
    }
    return swatch;
}
