#include "standins/windows/src/gui/views.h"

#include "standins/windows/src/gdi/objects.h"
#include "standins/windows/src/gui/canvas.h"
#include "standins/windows/src/gui/gtk.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/display.h>
#include <windows/text.h>
#include <windows/toolkit.h>

#include <unordered_map>
#include <wx/app.h>
#include <wx/control.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace WindowsStandin {

namespace {

constexpr SIZE DEFAULT_SIZE = {800, 600};

struct Widgets {
    std::unordered_map<const wxWindow*, HWND> handles;
};

/// A window that was made with wxWidgets, and whose life is up to its maker.
class AdoptedView final : public View {
public:
    AdoptedView(const HWND window, wxWindow& widget) : View(window), adopted(widget) {}

    wxWindow* widget() const override { return &adopted; }

    std::u16string text() const override { return entry() ? fromToolkit(entry()->GetValue()) : View::text(); }
    void setText(const std::u16string& text) override {
        entry() ? entry()->ChangeValue(toToolkit(text)) : View::setText(text);
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        return message == WM_CLOSE ? adopted.Close() : View::onMessage(message, wParam, lParam);
    }

private:
    wxTextEntry* entry() const { return dynamic_cast<wxTextEntry*>(&adopted); }

    wxWindow& adopted;
};

/// Ties a window to its widget: deleting the widget, as the toolkit does with its parent, destroys the window.
void tie(const HWND window, wxWindow& widget) {
    immortal<Widgets>().handles[&widget] = window;
    widget.Bind(wxEVT_DESTROY, [window, &widget](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetWindow() == &widget && IsWindow(window)) {
            DestroyWindow(window);
        }
    });
}

HWND adopt(wxWindow& widget) {
    const auto window = std::make_shared<Window>();
    window->className = u"wxWindow";
    window->isAdopted = true;
    window->id = widget.GetId();
    if (widget.IsTopLevel()) {
        window->style = WS_POPUP;
        window->owner = GetHwndOf(wxGetTopLevelParent(widget.GetParent()));
    } else {
        window->style = WS_CHILD;
        window->parent = GetHwndOf(widget.GetParent());
    }
    window->view = std::make_shared<AdoptedView>(addWindow(window), widget);
    tie(window->handle, widget);
    return window->handle;
}

RECT requestedPlace(const CREATESTRUCTW& creation) {
    const POINT corner = creation.x == CW_USEDEFAULT ? POINT{} : POINT{creation.x, creation.y};
    const bool hasFrame = !(creation.style & (WS_CHILD | WS_POPUP));
    const SIZE size = creation.cx != CW_USEDEFAULT ? SIZE{creation.cx, creation.cy} : hasFrame ? DEFAULT_SIZE : SIZE{};
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

std::shared_ptr<View> newView(const Window& window, const ViewFactory& factory, const CREATESTRUCTW& creation) {
    wxWindow* parent = window.parent ? wxFindWinFromHandle(window.parent) : topLevelWidgetOf(window.owner);
    if (!canUseToolkit() || (window.parent && !parent)) {
        return nullptr;
    }
    const ViewRequest request = {window.handle, parent, window.style};
    if (factory) {
        return factory(request);
    }
    // A top-level window without any size only serves to receive messages.
    const bool hasSize = creation.cx != 0 || creation.cy != 0;
    return window.parent || hasSize ? std::make_shared<Canvas>(request) : nullptr;
}

std::u16string textOf(const Window& window) {
    return window.view ? window.view->text() : window.text;
}

void setText(Window& window, const std::u16string_view text) {
    // Dialogs set their texts in every WM_PAINT, which must not disturb a selection or a scroll position.
    if (textOf(window) != text) {
        window.text = text;
        if (const std::shared_ptr<View> view = window.view) {
            view->setText(window.text);
        }
    }
}

} // namespace

std::optional<LRESULT> View::onMessage(const UINT message, const WPARAM wParam, LPARAM) {
    if (message == WM_SETFONT && widget()) {
        const auto font = findGdiObject<Font>(reinterpret_cast<HFONT>(wParam));
        widget()->SetFont(font ? font->toToolkit() : Font().toToolkit());
        return 0;
    }
    return std::nullopt;
}

std::u16string View::text() const {
    if (const auto* control = dynamic_cast<const wxControl*>(widget())) {
        return fromToolkit(control->GetLabelText());
    }
    return widget() ? fromToolkit(widget()->GetLabel()) : std::u16string();
}

void View::setText(const std::u16string& text) {
    if (auto* control = dynamic_cast<wxControl*>(widget())) {
        control->SetLabelText(toToolkit(text));
    } else if (widget()) {
        widget()->SetLabel(toToolkit(text));
    }
}

SIZE View::naturalSize() const {
    const wxSize size = widget() ? widget()->GetBestSize() : wxSize(0, 0);
    return {size.x, size.y};
}

void View::sendCommand(const WORD notification) const {
    SendMessageW(GetParent(handle), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), notification),
                 reinterpret_cast<LPARAM>(handle));
}

LRESULT View::sendNotification(const UINT code, NMHDR& header) const {
    header = {handle, static_cast<UINT_PTR>(GetDlgCtrlID(handle)), code};
    return SendMessageW(GetParent(handle), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

bool attachView(Window& window, const ViewFactory& factory, const CREATESTRUCTW& creation) {
    const RECT place = requestedPlace(creation);
    window.setPlace(place);
    window.view = newView(window, factory, creation);
    setText(window, textOrEmpty(creation.lpszName));
    if (wxWindow* widget = widgetOf(window)) {
        tie(window.handle, *widget);
        widget->Enable(!(window.style & WS_DISABLED));
        widget->Show(window.parent && window.style & WS_VISIBLE);
        SetWindowPos(window.handle, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | (creation.x == CW_USEDEFAULT ? SWP_NOMOVE : 0));
        onWindowValueChanged(window, GWL_EXSTYLE);
    }
    if (window.view) {
        window.view->connect();
    }
    return window.view || !factory;
}

void completeView(Window& window) {
    if (RECT area; isPaintedByProcedure(window) && GetClientRect(window.handle, &area) && area != RECT{}) {
        SendMessageW(window.handle, WM_SIZE, 0, MAKELPARAM(area.right, area.bottom));
    }
    if (window.style & WS_VISIBLE) {
        ShowWindow(window.handle, SW_SHOW);
        InvalidateRect(window.handle, nullptr, TRUE);
    }
}

void detachView(Window& window) {
    wxWindow* widget = widgetOf(window);
    window.view.reset();
    if (!widget) {
        return;
    }
    immortal<Widgets>().handles.erase(widget);
    if (!window.isAdopted && !widget->IsBeingDeleted()) {
        if (widget->HasCapture()) {
            widget->ReleaseMouse();
        }
        widget->Hide();
        wxTheApp->ScheduleForDestruction(widget);
    }
}

std::optional<LRESULT> handleViewMessage(Window& window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    if (const std::shared_ptr<View> view = window.view) {
        if (const std::optional<LRESULT> result = view->onMessage(message, wParam, lParam)) {
            return result;
        }
    }
    switch (message) {
    case WM_SETTEXT:
        setText(window, textOrEmpty(reinterpret_cast<LPCWSTR>(lParam)));
        return TRUE;
    case WM_GETTEXT:
        return copyToBuffer(textOf(window), reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return std::ssize(textOf(window));
    case WM_SETCURSOR:
        showClassCursor(window);
        return TRUE;
    case WM_RBUTTONUP: {
        POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window.handle, &point);
        return SendMessageW(window.handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.handle),
                            MAKELPARAM(point.x, point.y));
    }
    case WM_CONTEXTMENU:
        return window.parent ? SendMessageW(window.parent, message, wParam, lParam) : 0;
    default:
        return std::nullopt;
    }
}

void onWindowValueChanged(Window& window, const int index) {
    wxWindow* widget = widgetOf(window);
    if (widget && index == GWLP_HWNDPARENT && widget->IsTopLevel()) {
        keepAbove(*widget, topLevelWidgetOf(window.owner));
    } else if (widget && index == GWL_EXSTYLE && isPaintedByProcedure(window)) {
        const bool acceptsFiles = GetWindowLongPtrW(window.handle, GWL_EXSTYLE) & WS_EX_ACCEPTFILES;
        if (acceptsFiles != (widget->GetDropTarget() != nullptr)) {
            widget->DragAcceptFiles(acceptsFiles);
        }
    }
}

wxWindow* widgetOf(const Window& window) {
    return window.queue->isCurrent() && window.view ? window.view->widget() : nullptr;
}

bool isPaintedByProcedure(const Window& window) {
    return !window.view || dynamic_cast<const Canvas*>(window.view.get());
}

void setStyleBits(const HWND handle, const DWORD bits, const bool set) {
    if (const std::shared_ptr<Window> window = findWindow(handle)) {
        set ? window->style |= bits : window->style &= ~bits;
    }
}

std::shared_ptr<View> viewOf(const HWND handle) {
    const std::shared_ptr<Window> window = findWindow(handle);
    return window && window->queue->isCurrent() ? window->view : nullptr;
}

wxString toToolkit(const std::u16string_view text) {
    return wxString::FromUTF8(toUtf8(text));
}

std::u16string fromToolkit(const wxString& text) {
    return toUtf16(text.utf8_string());
}

} // namespace WindowsStandin

using namespace WindowsStandin;

HWND GetHwndOf(const wxWindow* widget) {
    if (!widget) {
        return nullptr;
    }
    const auto& handles = immortal<Widgets>().handles;
    if (const auto found = handles.find(widget); found != handles.end()) {
        return found->second;
    }
    return widget->IsBeingDeleted() ? nullptr : adopt(const_cast<wxWindow&>(*widget));
}

wxWindow* wxFindWinFromHandle(const HWND window) {
    const std::shared_ptr<View> view = viewOf(window);
    return view ? view->widget() : nullptr;
}

unsigned long WindowsStandin::nativeWindowId(const HWND topLevel) {
    wxWindow* const widget = wxFindWinFromHandle(topLevel);
    if (!widget || !widget->IsTopLevel()) {
        return 0;
    }
    gtk("gtk_widget_realize", widget->GetHandle());
    return gtk<unsigned long>("gdk_x11_window_get_xid", gtk<void*>("gtk_widget_get_window", widget->GetHandle()));
}
