#include "tests/support/gui/user.h"

#include "standins/windows/src/gui/gtk.h"
#include "tests/support/common/shell.h"
#include "tests/support/gui/xserver.h"

#include <windows/display.h>
#include <windows/messages.h>
#include <windows/toolkit.h>

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include <functional>
#include <map>

namespace Testing {

namespace {

using WindowsStandin::gtk;
using Clock = std::chrono::steady_clock;

void syncWithServer() {
    gtk("gdk_display_sync", gtk<void*>("gdk_display_get_default"));
}

unsigned long xWindowOf(void* widget) {
    return gtk<unsigned long>("gdk_x11_window_get_xid", gtk<void*>("gtk_widget_get_window", widget));
}

/// Unlike `pumpPending`, this ends although a timer or a thread keeps the loop busy.
void pumpBacklog() {
    constexpr int LONGEST_BACKLOG = 500;
    MSG message;
    for (int i = 0; i < LONGEST_BACKLOG && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        DispatchMessageW(&message);
    }
}

int markersSeen = 0;

/// The X window whose property changes are counted.
unsigned long newMarkerWindow() {
    constexpr int PROPERTY_CHANGE_MASK = 1 << 16;
    void* widget = gtk<void*>("gtk_invisible_new");
    gtk("gtk_widget_add_events", widget, PROPERTY_CHANGE_MASK);
    gtk("gtk_widget_realize", widget);
    syncWithServer();
    pumpBacklog();
    int (*const count)(void*, void*, void*) = [](void*, void*, void*) { return ++markersSeen; };
    gtk<unsigned long>("g_signal_connect_data", widget, "property-notify-event", count, nullptr, nullptr, 0);
    return xWindowOf(widget);
}

/// An empty loop proves nothing: GTK holds events back until its next frame. So a marker is sent after them.
void pumpServerEvents() {
    static const unsigned long markerWindow = newMarkerWindow();
    static int markersSent = 0;
    XServer::changeProperty(markerWindow);
    EXPECT_TRUE(pumpUntil([marker = ++markersSent] { return markersSeen >= marker; }));
    pumpBacklog();
}

void xdotool(const std::string& arguments) {
    EXPECT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    settle();
}

std::string numberOf(const MouseButton button) {
    return std::to_string(static_cast<int>(button));
}

void pressButton(const std::string& command, const MouseButton button) {
    EXPECT_EQ(std::system(("xdotool " + command + " " + numberOf(button)).c_str()), 0) << command;
}

/// Presses a button by `press`, late enough not to be taken for the second half of a double click.
void pressAt(const POINT point, const MouseButton button, const std::function<void()>& press) {
    static constexpr std::chrono::milliseconds DOUBLE_CLICK_TIME(420);
    constexpr int DOUBLE_CLICK_DISTANCE = 6;
    static POINT lastPoint = {};
    static Clock::time_point lastTime;

    moveMouse(point);
    const bool isNear =
        std::max(std::abs(point.x - lastPoint.x), std::abs(point.y - lastPoint.y)) < DOUBLE_CLICK_DISTANCE;
    if (isNear && button < MouseButton::WHEEL_UP) {
        EXPECT_TRUE(pumpUntil([] { return Clock::now() - lastTime > DOUBLE_CLICK_TIME; }));
    }
    press();
    lastPoint = point;
    lastTime = Clock::now();
    settle();
}

/// The widget that takes all input at present, if it is on the screen and of the type that the function answers.
void* inputGrabber(const char* typeFunction) {
    void* grabber = gtk<void*>("gtk_grab_get_current");
    const bool isOfType = grabber && gtk<int>("g_type_check_instance_is_a", grabber, gtk<std::size_t>(typeFunction));
    return isOfType && gtk<int>("gtk_widget_get_mapped", grabber) ? grabber : nullptr;
}

void* openMenu() {
    return inputGrabber("gtk_menu_get_type");
}

HWND shownWindow(const std::u16string& title) {
    const HWND window = FindWindowW(nullptr, title.c_str());
    return IsWindowVisible(window) ? window : nullptr;
}

std::map<UINT_PTR, When*> waiting;

} // namespace

void settle() {
    // What the toolkit does about the window manager's answers can take that through another round, and another.
    constexpr int ROUNDS = 3;
    for (int round = 0; round < ROUNDS; ++round) {
        syncWithServer();
        XServer::awaitWindowManager();
        pumpServerEvents();
        // GTK would lay out only with its next frame.
        for (const wxWindow* window : wxTopLevelWindows) {
            if (window->IsShown() && gtk<int>("gtk_widget_get_mapped", window->GetHandle())) {
                gtk("gtk_container_check_resize", window->GetHandle());
            }
        }
    }
}

POINT pointIn(const HWND window, const int x, const int y) {
    settle();
    POINT point = {x, y};
    EXPECT_TRUE(ClientToScreen(window, &point)) << "There is no such window";
    return point;
}

POINT centerOf(const HWND window) {
    settle();
    RECT area = {};
    EXPECT_TRUE(GetWindowRect(window, &area)) << "There is no such window";
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

void moveMouse(const POINT point) {
    settle();
    // A move into another window is reported only as entering it.
    const std::string move = " mousemove -- " + std::to_string(point.x) + " " + std::to_string(point.y);
    xdotool(move + move);
}

void click(const POINT point, const MouseButton button) {
    pressAt(point, button, [&] { pressButton("click --delay 0", button); });
}

void click(const HWND window, const MouseButton button) {
    click(centerOf(window), button);
}

void doubleClick(const POINT point) {
    pressAt(point, MouseButton::LEFT, [] { XServer::doubleClickHere(static_cast<int>(MouseButton::LEFT)); });
}

void pressMouse(const POINT point, const MouseButton button) {
    pressAt(point, button, [&] { pressButton("mousedown", button); });
}

void releaseMouse(const MouseButton button) {
    xdotool("mouseup " + numberOf(button));
}

void drag(const POINT from, const POINT to) {
    pressMouse(from);
    moveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
    moveMouse(to);
    releaseMouse();
}

void typeText(const std::string& text) {
    settle();
    xdotool("type --delay 0 -- " + shellWord(text));
}

void pressKey(const std::string& key) {
    settle();
    xdotool("key --delay 0 " + shellWord(key));
}

void holdKey(const std::string& key) {
    xdotool("keydown " + shellWord(key));
}

void releaseKey(const std::string& key) {
    xdotool("keyup " + shellWord(key));
}

void closeWindow(const HWND topLevel) {
    settle();
    const wxWindow* frame = wxFindWinFromHandle(topLevel);
    ASSERT_TRUE(frame && frame->IsShown());
    XServer::askToClose(xWindowOf(frame->GetHandle()));
    settle();
}

bool isSystemDialogOpen() {
    return inputGrabber("gtk_dialog_get_type") != nullptr;
}

bool isMenuOpen() {
    return openMenu() != nullptr;
}

void clickMenuItem(const int index) {
    settle();
    ASSERT_TRUE(isMenuOpen());
    void* items = gtk<void*>("gtk_container_get_children", openMenu());
    void* item = gtk<void*>("g_list_nth_data", items, index);
    gtk("g_list_free", items);
    ASSERT_NE(item, nullptr) << "The menu has no item " << index;

    struct {
        int x, y, width, height;
    } place;
    ASSERT_TRUE(pumpUntil([&] {
        gtk("gtk_widget_get_allocation", item, &place);
        return place.height > 1;
    }));
    POINT origin;
    gtk<int>("gdk_window_get_origin", gtk<void*>("gtk_widget_get_window", item), &origin.x, &origin.y);
    const POINT center = {origin.x + place.x + place.width / 2, origin.y + place.y + place.height / 2};
    // A menu disregards a mouse that has not moved since it opened.
    moveMouse({center.x + 1, center.y});
    click(center);
}

When::When(std::function<bool()> condition, std::function<void()> action)
    : condition(std::move(condition)), action(std::move(action)), timer(SetTimer(nullptr, 0, 10, onTick)) {
    waiting[timer] = this;
}

When::When(const std::u16string& title, const std::function<void(HWND)>& action)
    : When([title] { return shownWindow(title) != nullptr; }, [title, action] { action(shownWindow(title)); }) {}

When::~When() {
    KillTimer(nullptr, timer);
    EXPECT_EQ(waiting.erase(timer), 0U) << "What the user was waiting for never came";
}

void When::onTick(HWND, UINT, const UINT_PTR timer, DWORD) {
    if (const auto found = waiting.find(timer); found != waiting.end() && found->second->condition()) {
        const When& when = *found->second;
        waiting.erase(found);
        KillTimer(nullptr, timer);
        when.action();
    }
}

} // namespace Testing
