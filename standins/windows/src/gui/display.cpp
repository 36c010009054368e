#include "standins/windows/src/gui/dialogs.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/gui/views.h"

#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/text.h>
#include <windows/toolkit.h>

#include <wx/toplevel.h>
#include <wx/utils.h>

using namespace WindowsStandin;

namespace {

/// The size of the desktop when there is no display.
constexpr SIZE NOMINAL_SCREEN = {1920, 1080};

/// Runs an action on the window's own thread; false when there is no such window.
template <class Action>
bool withWindow(const HWND handle, const Action& action) {
    const std::shared_ptr<Window> window = findWindow(handle);
    return window && window->queue->call([&] { action(*window); });
}

// The widget has the last word: code that uses wxWidgets changes it without this layer's knowing.

bool isShown(const Window& window) {
    const wxWindow* widget = widgetOf(window);
    return widget ? widget->IsShown() : window.style & WS_VISIBLE;
}

bool isEnabled(const Window& window) {
    const wxWindow* widget = widgetOf(window);
    return widget ? widget->IsThisEnabled() : !(window.style & WS_DISABLED);
}

/// In the parent's client area, or on the screen.
wxRect placeOf(const Window& window) {
    if (const wxWindow* widget = widgetOf(window)) {
        const bool leavesOutFrame = widget->IsTopLevel() && !window.isAdopted;
        return {widget->GetPosition(), leavesOutFrame ? widget->GetClientSize() : widget->GetSize()};
    }
    const RECT place = window.place();
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

wxPoint clientOrigin(const HWND handle) {
    const std::shared_ptr<Window> window = handle ? findWindow(handle) : nullptr;
    if (!window) {
        return {0, 0};
    }
    // Only a top-level window's place on the screen is known while it is hidden or not yet laid out.
    const wxWindow* widget = widgetOf(*window);
    if (widget && widget->IsTopLevel() && widget->IsShown()) {
        return widget->ClientToScreen(wxPoint(0, 0));
    }
    return clientOrigin(window->parent) + placeOf(*window).GetPosition();
}

void invalidateWithChildren(const Window& window) {
    InvalidateRect(window.handle, nullptr, TRUE);
    for (const std::shared_ptr<Window>& child : childrenOf(window.handle)) {
        if (child->queue->isCurrent() && (child->isAdopted || isPaintedByProcedure(*child))) {
            invalidateWithChildren(*child);
        }
    }
}

void showTopLevel(wxTopLevelWindow& frame, const int command) {
    if (command != SW_HIDE && !frame.IsShown()) {
        admitAboveModalDialogs(frame);
    }
    frame.Show(command != SW_HIDE);
    if (command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) {
        frame.Iconize();
    } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && frame.IsIconized()) {
        frame.Iconize(false);
    }
}

void moveWidget(const Window& window, wxWindow& widget, const wxRect& place, const UINT flags) {
    if (!widget.IsTopLevel()) {
        widget.SetSize(place, wxSIZE_ALLOW_MINUS_ONE);
        return;
    }
    if (!(flags & SWP_NOSIZE)) {
        window.isAdopted ? widget.SetSize(place.GetSize()) : widget.SetClientSize(place.GetSize());
    }
    if (!(flags & SWP_NOMOVE)) {
        widget.Move(place.GetPosition(), wxSIZE_ALLOW_MINUS_ONE);
    }
}

/// Gives handles to the toolkit's own windows among these.
void adoptAll(const wxWindowList& widgets, const bool topLevel) {
    for (const wxWindow* widget : widgets) {
        if (widget->IsTopLevel() == topLevel && !wxPendingDelete.Member(widget)) {
            GetHwndOf(widget);
        }
    }
}

std::vector<std::shared_ptr<Window>> topLevelWindows() {
    if (canUseToolkit()) {
        adoptAll(wxTopLevelWindows, true);
    }
    return childrenOf(nullptr);
}

} // namespace

BOOL ShowWindow(const HWND handle, const int command) {
    bool wasShown = false;
    withWindow(handle, [&](Window& window) {
        wasShown = isShown(window);
        const bool show = command != SW_HIDE;
        setStyleBits(handle, WS_VISIBLE, show);
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(widgetOf(window))) {
            showTopLevel(*frame, command);
        } else if (wxWindow* widget = widgetOf(window)) {
            widget->Show(show);
        }
        if (show != wasShown) {
            SendMessageW(handle, WM_SHOWWINDOW, show, 0);
            invalidateWithChildren(window);
        }
    });
    if (wasShown != (command != SW_HIDE)) {
        onVisibilityChanged(handle);
    }
    return wasShown;
}

BOOL IsWindowVisible(const HWND handle) {
    const std::shared_ptr<Window> window = findWindow(handle);
    return window && isShown(*window) && (!window->parent || IsWindowVisible(window->parent));
}

BOOL EnableWindow(const HWND handle, const BOOL enable) {
    bool wasDisabled = false;
    withWindow(handle, [&](Window& window) {
        wasDisabled = !isEnabled(window);
        setStyleBits(handle, WS_DISABLED, !enable);
        if (wxWindow* widget = widgetOf(window)) {
            widget->Enable(enable);
        }
        if (wasDisabled == (enable != FALSE)) {
            SendMessageW(handle, WM_ENABLE, enable != FALSE, 0);
        }
    });
    return wasDisabled;
}

BOOL IsWindowEnabled(const HWND handle) {
    const std::shared_ptr<Window> window = findWindow(handle);
    return window && isEnabled(*window);
}

BOOL SetForegroundWindow(const HWND window) {
    wxWindow* frame = topLevelWidgetOf(window);
    if (frame && frame->IsShown()) {
        frame->Raise();
    }
    return frame && frame->IsShown();
}

BOOL SetWindowTextW(const HWND window, const LPCWSTR text) {
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextW(const HWND window, const LPWSTR buffer, const int capacity) {
    if (capacity <= 0) {
        return 0;
    }
    buffer[0] = 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(const HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowPos(const HWND handle, HWND, const int x, const int y, const int width, const int height,
                  const UINT flags) {
    return withWindow(handle, [&](Window& window) {
        const wxRect previous = placeOf(window);
        const wxRect place(flags & SWP_NOMOVE ? previous.GetPosition() : wxPoint(x, y),
                           flags & SWP_NOSIZE ? previous.GetSize() : wxSize(std::max(width, 0), std::max(height, 0)));
        window.setPlace({place.x, place.y, place.x + place.width, place.y + place.height});
        if (wxWindow* widget = widgetOf(window)) {
            moveWidget(window, *widget, place, flags);
        } else if (place.GetSize() != previous.GetSize()) {
            InvalidateRect(handle, nullptr, TRUE);
            SendMessageW(handle, WM_SIZE, 0, MAKELPARAM(place.width, place.height));
        }
        if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) {
            ShowWindow(handle, flags & SWP_SHOWWINDOW ? SW_SHOW : SW_HIDE);
        }
    });
}

BOOL MoveWindow(const HWND window, const int x, const int y, const int width, const int height, BOOL) {
    return SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(const HWND handle, RECT* rect) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window) {
        return handle == GetDesktopWindow() && GetClientRect(handle, rect);
    }
    wxRect place = placeOf(*window);
    place.Offset(clientOrigin(window->parent));
    *rect = {place.x, place.y, place.x + place.width, place.y + place.height};
    return TRUE;
}

BOOL GetClientRect(const HWND handle, RECT* rect) {
    wxSize size(NOMINAL_SCREEN.cx, NOMINAL_SCREEN.cy);
    if (const std::shared_ptr<Window> window = findWindow(handle)) {
        const wxWindow* widget = widgetOf(*window);
        size = widget ? widget->GetClientSize() : placeOf(*window).GetSize();
    } else if (handle != GetDesktopWindow()) {
        return FALSE;
    } else if (canUseToolkit()) {
        size = wxGetDisplaySize();
    }
    *rect = {0, 0, size.x, size.y};
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) {
    return rect != nullptr;
}

BOOL ScreenToClient(const HWND window, POINT* point) {
    const wxPoint origin = clientOrigin(window);
    *point = {point->x - origin.x, point->y - origin.y};
    return IsWindow(window);
}

BOOL ClientToScreen(const HWND window, POINT* point) {
    const wxPoint origin = clientOrigin(window);
    *point = {point->x + origin.x, point->y + origin.y};
    return IsWindow(window);
}

HWND GetDesktopWindow() {
    // Lies below the handles of the window table.
    return reinterpret_cast<HWND>(UINT_PTR{0x100});
}

HWND GetWindow(const HWND handle, const UINT relation) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (window && relation == GW_CHILD) {
        const std::vector<std::shared_ptr<Window>> children = childrenOf(handle);
        return children.empty() ? nullptr : children.front()->handle;
    }
    return window && relation == GW_OWNER ? window->owner.load() : nullptr;
}

HWND GetAncestor(const HWND handle, const UINT relation) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window || relation != GA_ROOT) {
        return nullptr;
    }
    return window->parent ? GetAncestor(window->parent, relation) : handle;
}

BOOL EnumWindows(const WNDENUMPROC callback, const LPARAM parameter) {
    return std::ranges::all_of(topLevelWindows(), [&](const std::shared_ptr<Window>& window) {
        return !IsWindow(window->handle) || callback(window->handle, parameter);
    });
}

BOOL EnumChildWindows(const HWND parent, const WNDENUMPROC callback, const LPARAM parameter) {
    const std::shared_ptr<Window> window = findWindow(parent);
    if (!window) {
        return TRUE;
    }
    if (const wxWindow* widget = widgetOf(*window); widget && window->isAdopted) {
        adoptAll(widget->GetChildren(), false);
    }
    return std::ranges::all_of(childrenOf(parent), [&](const std::shared_ptr<Window>& child) {
        return !IsWindow(child->handle) ||
               (callback(child->handle, parameter) && EnumChildWindows(child->handle, callback, parameter));
    });
}

HWND FindWindowW(const LPCWSTR className, const LPCWSTR title) {
    const auto hasTitle = [title](const HWND window) {
        std::u16string text(GetWindowTextLengthW(window), 0);
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
        return equalIgnoringCase(text, title);
    };
    for (const std::shared_ptr<Window>& window : topLevelWindows()) {
        if ((!className || equalIgnoringCase(window->className, className)) && (!title || hasTitle(window->handle))) {
            return window->handle;
        }
    }
    return nullptr;
}
