#pragma once

// The windows of the process and their relations. The functions may be called from any thread.

#include "standins/windows/src/window/messagequeue.h"

#include <windows/window.h>

#include <atomic>
#include <map>
#include <string>

namespace WindowsStandin {

class Surface;
class View;

struct Window {
    // Fixed once the window is in the table.
    HWND handle = nullptr;
    std::u16string className;
    std::shared_ptr<MessageQueue> queue = MessageQueue::current();
    /// Null for a top-level window.
    HWND parent = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    /// Whether the window was made with wxWidgets and only given a handle.
    bool isAdopted = false;

    // For any thread.
    std::atomic<HWND> owner = nullptr;
    std::atomic<WNDPROC> procedure = DefWindowProcW;
    std::atomic<DWORD> style = 0;
    std::atomic<int> id = 0;
    /// What `GetWindowLongPtrW` answers for the indices that have no field here.
    std::map<int, LONG_PTR> values;
    mutable std::mutex valuesMutex;
    std::atomic<bool> needsPaint = false;
    std::atomic<bool> isPaintQueued = false;

    /// Where the window was last put, in its parent's client area or on the screen.
    RECT place() const {
        const std::lock_guard lock(valuesMutex);
        return lastPlace;
    }
    void setPlace(const RECT& place) {
        const std::lock_guard lock(valuesMutex);
        lastPlace = place;
    }

    // For the window's own thread.
    bool isBeingDestroyed = false;
    /// What draws the window, if anything does.
    std::shared_ptr<View> view;
    /// Stands in for the view's while there is none.
    std::u16string text;
    /// What the window's procedure has painted.
    std::shared_ptr<Surface> surface;

private:
    RECT lastPlace = {};
};

/// Gives the window its handle and makes it its parent's last child.
HWND addWindow(const std::shared_ptr<Window>& window);

/// Ends the handle's life, and drops the window's messages and timers.
void removeWindow(const Window& window);

/// Null, with the last error set, when the handle is not a window's.
std::shared_ptr<Window> findWindow(HWND handle);

/// In the order of their creation. The children of null are the top-level windows.
std::vector<std::shared_ptr<Window>> childrenOf(HWND parent);

bool hasWindowsOfClass(std::u16string_view className);

} // namespace WindowsStandin
