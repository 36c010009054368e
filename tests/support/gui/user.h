#pragma once

// A user at the suite's private display, with a real mouse and keyboard. Points are on the screen.
//
// Each action returns once the window manager and the toolkit have dealt with it, however slow the machine is. What the
// program does later, from a timer or another thread, is waited for with `pumpUntil`.

#include "tests/support/gui/pump.h"

#include <windows/types.h>

#include <functional>
#include <string>

namespace Testing {

/// Waits until all that was asked of windows so far has happened: they are mapped, placed, focused and laid out.
void settle();

/// The handle of a wxWindow comes from `GetHwndOf`.
POINT centerOf(HWND window);
POINT pointIn(HWND window, int x, int y);

enum class MouseButton { LEFT = 1, MIDDLE = 2, RIGHT = 3, WHEEL_UP = 4, WHEEL_DOWN = 5 };

void moveMouse(POINT point);
/// Two of these never make a double click.
void click(POINT point, MouseButton button = MouseButton::LEFT);
void click(HWND window, MouseButton button = MouseButton::LEFT);
void doubleClick(POINT point);
void pressMouse(POINT point, MouseButton button = MouseButton::LEFT);
void releaseMouse(MouseButton button = MouseButton::LEFT);
void drag(POINT from, POINT to);

/// For printable ASCII; it goes to whatever has the focus.
void typeText(const std::string& text);
/// Keys have their X names: "Return", "Escape", "ctrl+a".
void pressKey(const std::string& key);
void holdKey(const std::string& key);
void releaseKey(const std::string& key);

/// As its title bar's close button does.
void closeWindow(HWND topLevel);

/// Whether a message box or a file dialog is open. These are answered with the keyboard.
bool isSystemDialogOpen();

/// Whether a popup menu or a combo box's list is open.
bool isMenuOpen();
void clickMenuItem(int index);

/// Acts inside a call that does not return before the user has answered, such as a modal dialog or a popup menu: runs
/// the action once, from whichever message loop is running when the condition first holds. The test fails if it never
/// did.
///
///     const When user(isMenuOpen, [] { clickMenuItem(1); });
///     EXPECT_EQ(doPopupMenu(labels, window), 1);
class When {
public:
    When(std::function<bool()> condition, std::function<void()> action);
    /// Waits for a top-level window with this title to be shown.
    When(const std::u16string& title, const std::function<void(HWND)>& action);
    ~When();
    When(const When&) = delete;
    When& operator=(const When&) = delete;

private:
    static void onTick(HWND, UINT, UINT_PTR timer, DWORD);

    std::function<bool()> condition;
    std::function<void()> action;
    UINT_PTR timer;
};

} // namespace Testing
