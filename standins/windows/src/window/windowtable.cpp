#include "standins/windows/src/window/windowtable.h"

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"

#include <windows/text.h>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace WindowsStandin {

namespace {

struct WindowTable {
    std::mutex mutex;
    std::unordered_map<HWND, std::shared_ptr<Window>> windows;
    /// Pairs of parent and child. Handles only grow, so siblings lie in the order of their creation.
    std::set<std::pair<HWND, HWND>> family;
    UINT_PTR lastHandle = 0x10000;
};

} // namespace

HWND addWindow(const std::shared_ptr<Window>& window) {
    WindowTable& table = immortal<WindowTable>();
    const std::lock_guard lock(table.mutex);
    window->handle = reinterpret_cast<HWND>(++table.lastHandle);
    table.windows.emplace(window->handle, window);
    table.family.emplace(window->parent, window->handle);
    return window->handle;
}

void removeWindow(const Window& window) {
    window.queue->forget(window.handle);

    // Should this be the last reference, the window's view is destroyed only after the lock is released.
    const std::shared_ptr<Window> keptAlive = findWindow(window.handle);
    WindowTable& table = immortal<WindowTable>();
    const std::lock_guard lock(table.mutex);
    table.family.erase({window.parent, window.handle});
    table.windows.erase(window.handle);
}

std::shared_ptr<Window> findWindow(const HWND handle) {
    WindowTable& table = immortal<WindowTable>();
    const std::lock_guard lock(table.mutex);
    const auto found = table.windows.find(handle);
    return found != table.windows.end() ? found->second : fail<std::shared_ptr<Window>>(ERROR_INVALID_WINDOW_HANDLE);
}

std::vector<std::shared_ptr<Window>> childrenOf(const HWND parent) {
    WindowTable& table = immortal<WindowTable>();
    const std::lock_guard lock(table.mutex);
    std::vector<std::shared_ptr<Window>> children;
    for (auto pair = table.family.lower_bound({parent, nullptr}); pair != table.family.end() && pair->first == parent;
         ++pair) {
        children.push_back(table.windows.at(pair->second));
    }
    return children;
}

bool hasWindowsOfClass(const std::u16string_view className) {
    WindowTable& table = immortal<WindowTable>();
    const std::lock_guard lock(table.mutex);
    return std::ranges::any_of(
        table.windows, [&](const auto& entry) { return equalIgnoringCase(entry.second->className, className); });
}

} // namespace WindowsStandin
