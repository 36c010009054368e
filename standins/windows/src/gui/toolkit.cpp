#include "standins/windows/src/gui/toolkit.h"

#include "standins/windows/src/gui/gtk.h"
#include "standins/windows/src/window/toolkitloop.h"

#include <windows/toolkit.h>
#include <windows/toolkitstyle.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

namespace WindowsStandin {

namespace {

constexpr const char* COMPACT_CLASS = "compact";
constexpr const char* COMPACT_STYLE = R"(
    .compact button { min-width: 0; min-height: 0; padding: 0 2px; border-radius: 2px; }
    .compact button.combo { padding: 0 4px; }
    .compact button.link { padding: 0; border-width: 0; }
    .compact entry { min-width: 0; min-height: 16px; padding: 1px 3px; border-radius: 2px; }
    .compact checkbutton, .compact radiobutton { padding: 1px 0; }
    .compact check, .compact radio { min-width: 12px; min-height: 12px; margin: 0 3px 0 0; }
    .compact scale { padding: 7px; }
    .compact scale slider { min-width: 12px; min-height: 12px; margin: -6px; }
    .compact scale.marks-after slider { min-width: 18px; min-height: 18px; margin: -9px; }
    .compact frame > label { margin: 0 2px 0 5px; }
    .compact scrollbar slider { min-height: 10px; }
)";

constexpr void* NONE = nullptr;

void installCompactStyle() {
    constexpr unsigned APPLICATION_PRIORITY = 600;
    void* provider = gtk<void*>("gtk_css_provider_new");
    gtk<int>("gtk_css_provider_load_from_data", provider, COMPACT_STYLE, std::ptrdiff_t{-1}, NONE);
    gtk("gtk_style_context_add_provider_for_screen", gtk<void*>("gdk_screen_get_default"), provider,
        APPLICATION_PRIORITY);
    gtk("g_object_unref", provider);
}

} // namespace

bool canUseToolkit() {
    const MessageQueue* queue = toolkitQueue();
    return queue && queue->isCurrent();
}

wxWindow* topLevelWidgetOf(const HWND window) {
    return wxGetTopLevelParent(wxFindWinFromHandle(window));
}

void keepAbove(wxWindow& topLevel, wxWindow* owner) {
    gtk("gtk_window_set_transient_for", topLevel.GetHandle(), owner ? owner->GetHandle() : nullptr);
}

void admitAboveModalDialogs(wxWindow& topLevel) {
    const int isInputGrabbed = gtk<void*>("gtk_grab_get_current") != nullptr;
    gtk("gtk_window_set_modal", topLevel.GetHandle(), isInputGrabbed);
}

void showVerticalScrollBar(wxWindow& multiLineText, const bool show) {
    enum Policy { ALWAYS, AUTOMATIC, NEVER, EXTERNAL };
    gtk("gtk_scrolled_window_set_policy", multiLineText.GetHandle(), AUTOMATIC, show ? ALWAYS : EXTERNAL);
}

namespace {

/// What one signal handler of a drop-down holds; GLib frees it with the widget.
struct DropDownSignal {
    std::function<void(DropDownChange)> handler;
    bool isDropped = false;
};

void onFocusChild(void*, void* child, void* data) {
    static_cast<DropDownSignal*>(data)->handler(child ? DropDownChange::FOCUS_IN : DropDownChange::FOCUS_OUT);
}

// The property changes with each notification, so the handler need not read it.
void onPopupShown(void*, void*, void* data) {
    auto& signal = *static_cast<DropDownSignal*>(data);
    signal.isDropped = !signal.isDropped;
    signal.handler(signal.isDropped ? DropDownChange::DROPPED : DropDownChange::CLOSED);
}

void freeSignal(void* data, void*) {
    delete static_cast<DropDownSignal*>(data);
}

void connectSignal(wxWindow& widget, const char* name, void (*handler)(void*, void*, void*),
                   const std::function<void(DropDownChange)>& call) {
    using Callback = void (*)();
    using Destroy = void (*)(void*, void*);
    constexpr int NO_FLAGS = 0;
    gtk<unsigned long>("g_signal_connect_data", static_cast<void*>(widget.GetHandle()), name,
                       reinterpret_cast<Callback>(handler), static_cast<void*>(new DropDownSignal{call}),
                       static_cast<Destroy>(freeSignal), NO_FLAGS);
}

} // namespace

void watchDropDown(wxWindow& dropDown, const std::function<void(DropDownChange)>& handler) {
    // The focus goes to a part of the widget, which the container reports as its focus child; none is the focus gone.
    connectSignal(dropDown, "set-focus-child", onFocusChild, handler);
    connectSignal(dropDown, "notify::popup-shown", onPopupShown, handler);
}

Surface snapshot(wxWindow& widget) {
    const wxSize size = widget.GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    wxBitmap bitmap(size, OPAQUE_DEPTH);
    wxMemoryDC context(bitmap);
    context.SetBackground(widget.GetBackgroundColour());
    context.Clear();
    if (widget.IsShownOnScreen()) {
        gtk("gtk_container_check_resize", wxGetTopLevelParent(&widget)->GetHandle());
        gtk("gtk_widget_draw", widget.m_wxwindow ? widget.m_wxwindow : widget.GetHandle(),
            context.GetGraphicsContext()->GetNativeContext());
    }
    context.SelectObject(wxNullBitmap);
    return Surface::fromImage(bitmap.ConvertToImage(), 0);
}

namespace {

/// The nearest window that scrolls this one, with what it scrolls.
std::pair<wxWindow*, wxScrollHelper*> scrollerOf(wxWindow& widget) {
    for (wxWindow* parent = widget.GetParent(); parent && !parent->IsTopLevel(); parent = parent->GetParent()) {
        if (auto* const scrolling = dynamic_cast<wxScrollHelper*>(parent)) {
            return {parent, scrolling};
        }
    }
    return {nullptr, nullptr};
}

/// Where the widget's top lies below the top of the scrolling window's client area.
int topIn(const wxWindow& scroller, const wxWindow& widget) {
    return widget.ClientToScreen(wxPoint()).y - scroller.ClientToScreen(wxPoint()).y;
}

} // namespace

Surface snapshotInView(wxWindow& widget) {
    const auto [scroller, scrolling] = scrollerOf(widget);
    const int height = widget.GetClientSize().y;
    const int viewHeight = scroller ? scroller->GetClientSize().y : 0;
    const int firstTop = scroller ? topIn(*scroller, widget) : 0;
    if (!scroller || !widget.IsShownOnScreen() || viewHeight <= 0 ||
        (firstTop >= 0 && firstTop + height <= viewHeight)) {
        return snapshot(widget);
    }
    const wxPoint start = scrolling->GetViewStart();
    int step = 0;
    scrolling->GetScrollPixelsPerUnit(nullptr, &step);
    step = std::max(step, 1);
    // Where the widget's top lies in the view once it is scrolled to that start.
    const auto topAt = [&](const int viewStart) { return firstTop - (viewStart - start.y) * step; };

    Surface whole(widget.GetClientSize().x, height);
    int row = 0;
    while (row < height) {
        // Puts the first row still missing at the top of the view, or as near to it as the scrolling goes.
        scrolling->Scroll(-1, (start.y * step + firstTop + row) / step);
        const int top = topAt(scrolling->GetViewStart().y);
        const int shownEnd = std::min(height, viewHeight - top);
        if (-top > row || shownEnd <= row) {
            break;
        }
        const Surface strip = snapshot(widget);
        const RECT area = {0, row, whole.width(), shownEnd};
        whole.copy(area, strip, area, false);
        row = shownEnd;
    }
    scrolling->Scroll(start);
    if (row < height) {
        // What cannot be scrolled into view is drawn as the widget draws it away from the screen.
        const Surface rest = snapshot(widget);
        const RECT area = {0, row, whole.width(), height};
        whole.copy(area, rest, area, false);
    }
    return whole;
}

} // namespace WindowsStandin

void UseCompactControls(wxWindow& container) {
    using namespace WindowsStandin;
    static std::once_flag installed;
    std::call_once(installed, installCompactStyle);
    gtk("gtk_style_context_add_class", gtk<void*>("gtk_widget_get_style_context", container.GetHandle()),
        COMPACT_CLASS);
}
