#pragma once

#include "standins/host/src/ui/controls/classes.h"
#include "standins/host/src/ui/windowhelp.h"

#include <host/custcontrols.h>
#include <windows/display.h>
#include <windows/window.h>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace HostStandin {

/// The view of one of the host's controls, which is also the interface that plug-ins get for it.
template <class Interface, class Widget = wxWindow>
class CustomControl : public WindowsStandin::View, public Interface {
public:
    wxWindow* widget() const override { return &control; }

    HWND GetHwnd() override { return window(); }
    void Enable(const BOOL on) override { EnableWindow(window(), on); }
    BOOL IsEnabled() override { return IsWindowEnabled(window()); }
    void SetTooltip(const bool on, const MCHAR* text) override { setTooltip(window(), on ? text : u""); }

    /// Keeps the view alive until the matching Release.
    Interface* acquire() {
        holds.push_back(shared_from_this());
        return this;
    }

    void Release() override {
        if (!holds.empty()) {
            const std::shared_ptr<View> lastUse = std::move(holds.back());
            holds.pop_back();
        }
    }

protected:
    CustomControl(const WindowsStandin::ViewRequest& request, Widget* widget)
        : View(request.window), control(*widget) {}

    /// The widget may be touched only while this holds.
    bool hasWindow() const { return IsWindow(window()); }

    void redraw() const {
        if (hasWindow()) {
            control.Refresh();
        }
    }

    /// Changes a member that shows.
    template <class T>
    void setShown(T& member, const T& value) const {
        if (std::exchange(member, value) != value) {
            redraw();
        }
    }

    void notifyParent(const UINT message, const BOOL flag) {
        SendMessageW(GetParent(window()), message, MAKEWPARAM(GetDlgCtrlID(window()), flag),
                     reinterpret_cast<LPARAM>(static_cast<Interface*>(this)));
    }

    /// A double click counts as a second press.
    template <class Handler>
    void onPress(const Handler& handler) {
        on(control, wxEVT_LEFT_DOWN, handler);
        on(control, wxEVT_LEFT_DCLICK, handler);
    }

    Widget& control;

private:
    std::vector<std::shared_ptr<View>> holds;
};

template <class Control>
std::shared_ptr<Control> controlOf(const HWND window) {
    return std::dynamic_pointer_cast<Control>(WindowsStandin::viewOf(window));
}

template <class Control>
auto* acquireControl(const HWND window) {
    const std::shared_ptr<Control> control = controlOf<Control>(window);
    return control ? control->acquire() : nullptr;
}

/// For a control that draws itself.
inline wxWindow* newPaintedWidget(wxWindow* parent) {
    return new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
}

/// Lightness of the dialog colour that the painted controls share: 100 is the colour itself, less is darker.
namespace Shade {
constexpr int FACE = 100;
constexpr int RAISED = 96;
constexpr int FIELD = 97;
constexpr int PRESSED = 82;
constexpr int ROLLOUT_BAR = 86;
constexpr int FRAME = 72;
constexpr int FRAME_DISABLED = 87;
constexpr int INK_DISABLED = 64;
} // namespace Shade

/// The colour of dialogs at the given lightness.
inline wxColour faceColor(const int lightness) {
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE).ChangeLightness(lightness);
}

inline wxColour frameColor(const wxWindow& widget) {
    return faceColor(widget.IsEnabled() ? Shade::FRAME : Shade::FRAME_DISABLED);
}

inline wxColour inkColor(const wxWindow& widget) {
    return widget.IsEnabled() ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT) : faceColor(Shade::INK_DISABLED);
}

} // namespace HostStandin
