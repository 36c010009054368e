#include <windows/window.h>

#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/gui/dialogs.h"
#include "standins/windows/src/gui/views.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/text/buffers.h"
#include "standins/windows/src/window/windowtable.h"

#include <windows/text.h>

#include <utility>

using namespace WindowsStandin;

namespace {

struct WindowClass {
    std::u16string name;
    WNDPROC procedure = DefWindowProcW;
    /// Empty unless the windows are controls.
    ViewFactory factory = {};
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct ClassTable {
    ClassTable() {
        const WindowClass systemClasses[] = {
            {u"Button", DefWindowProcW, newButton},
            {u"Static", DefWindowProcW, newStatic},
            {u"Edit", DefWindowProcW, newEdit},
            {u"ComboBox", DefWindowProcW, newComboBox},
            {u"ListBox", DefWindowProcW, newListBox},
            {WC_LISTVIEWW, DefWindowProcW, newListView},
            {WC_LINK, DefWindowProcW, newLink},
            {TRACKBAR_CLASSW, DefWindowProcW, newTrackbar},
            {TOOLTIPS_CLASSW, DefWindowProcW, newTooltip},
            {DIALOG_CLASS, dialogWindowProcedure, newDialog},
        };
        for (const WindowClass& systemClass : systemClasses) {
            classes.emplace(foldCase(systemClass.name), systemClass);
        }
    }

    std::mutex mutex;
    /// By case-folded name.
    std::map<std::u16string, WindowClass> classes;
    ATOM lastAtom = 0xC000;
};

std::optional<WindowClass> findClass(const LPCWSTR name) {
    ClassTable& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    const auto found = table.classes.find(foldCase(textOrEmpty(name)));
    return found == table.classes.end() ? std::nullopt : std::optional(found->second);
}

/// Only top-level windows can own others.
HWND topLevelOf(HWND handle) {
    for (auto window = handle ? findWindow(handle) : nullptr; window && window->parent; window = findWindow(handle)) {
        handle = window->parent;
    }
    return handle;
}

/// Parents hear of their end before their children, which still exist then.
void announceDestruction(Window& window) {
    window.isBeingDestroyed = true;
    SendMessageW(window.handle, WM_DESTROY, 0, 0);
    for (const std::shared_ptr<Window>& child : childrenOf(window.handle)) {
        child->queue->call([&] {
            if (!child->isBeingDestroyed) {
                announceDestruction(*child);
            }
        });
    }
}

void release(Window& window) {
    for (const std::shared_ptr<Window>& child : childrenOf(window.handle)) {
        release(*child);
    }
    SendMessageW(window.handle, WM_NCDESTROY, 0, 0);
    removeWindow(window);
    window.queue->call([&] { detachView(window); });
}

/// Reads one of a window's values, and replaces it if a new one is given.
LONG_PTR accessValue(const HWND handle, const int index, const std::optional<LONG_PTR> replacement) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window) {
        return 0;
    }
    const auto access = [&]<class Value>(std::atomic<Value>& field) {
        // A C-style cast, because the fields are numbers and pointers alike.
        return (LONG_PTR)(replacement ? field.exchange((Value)*replacement) : field.load());
    };
    switch (index) {
    case GWLP_WNDPROC:
        return access(window->procedure);
    case GWLP_HWNDPARENT:
        return window->parent ? reinterpret_cast<LONG_PTR>(window->parent) : access(window->owner);
    case GWLP_ID:
        return access(window->id);
    case GWL_STYLE:
        return access(window->style);
    default:
        const std::lock_guard lock(window->valuesMutex);
        LONG_PTR& value = window->values[index];
        return std::exchange(value, replacement.value_or(value));
    }
}

} // namespace

ATOM RegisterClassW(const WNDCLASSW* const windowClass) {
    const std::u16string name(textOrEmpty(windowClass->lpszClassName));
    if (name.empty() || !windowClass->lpfnWndProc) {
        return fail<ATOM>(ERROR_INVALID_PARAMETER);
    }
    const WindowClass added{name, windowClass->lpfnWndProc, {}, windowClass->hCursor, windowClass->hbrBackground};
    ClassTable& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    if (!table.classes.emplace(foldCase(name), added).second) {
        return fail<ATOM>(ERROR_CLASS_ALREADY_EXISTS);
    }
    return ++table.lastAtom | 0xC000;
}

void WindowsStandin::registerControlClass(const std::u16string_view className, ViewFactory factory) {
    ClassTable& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    table.classes[foldCase(className)] = {std::u16string(className), DefWindowProcW, std::move(factory)};
}

BOOL UnregisterClassW(const LPCWSTR className, HINSTANCE /*instance*/) {
    if (hasWindowsOfClass(textOrEmpty(className))) {
        return fail(ERROR_CLASS_HAS_WINDOWS);
    }
    ClassTable& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    return table.classes.erase(foldCase(textOrEmpty(className))) ? TRUE : fail(ERROR_CLASS_DOES_NOT_EXIST);
}

HWND CreateWindowExW(const DWORD extendedStyle, const LPCWSTR className, const LPCWSTR text, const DWORD style,
                     const int x, const int y, const int width, const int height, const HWND parent, const HMENU menu,
                     const HINSTANCE instance, const LPVOID parameter) {
    const std::optional<WindowClass> windowClass = findClass(className);
    if (!windowClass) {
        return fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
    }
    // A tooltip ends with the page that it was made for, which could not own it.
    const bool isChild = style & WS_CHILD || (parent && windowClass->name == TOOLTIPS_CLASSW);
    if ((isChild || parent) && !IsWindow(parent)) {
        return fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
    }

    const auto window = std::make_shared<Window>();
    window->className = windowClass->name;
    window->procedure = windowClass->procedure;
    window->cursor = windowClass->cursor;
    window->background = windowClass->background;
    window->style = style;
    window->values = {{GWL_EXSTYLE, extendedStyle}, {GWLP_HINSTANCE, reinterpret_cast<LONG_PTR>(instance)}};
    if (isChild) {
        window->parent = parent;
        window->id = static_cast<int>(reinterpret_cast<INT_PTR>(menu));
    } else {
        window->owner = topLevelOf(parent);
    }
    const HWND handle = addWindow(window);

    CREATESTRUCTW creation{parameter, instance,  menu,         parent, height, width, y, x, static_cast<LONG>(style),
                           text,      className, extendedStyle};
    const auto arguments = reinterpret_cast<LPARAM>(&creation);
    if (attachView(*window, windowClass->factory, creation) && SendMessageW(handle, WM_NCCREATE, 0, arguments) &&
        SendMessageW(handle, WM_CREATE, 0, arguments) != -1) {
        completeView(*window);
    } else {
        DestroyWindow(handle);
    }
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(const HWND handle) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window) {
        return FALSE;
    }
    if (!window->queue->isCurrent()) {
        return fail(ERROR_ACCESS_DENIED);
    }
    if (std::exchange(window->isBeingDestroyed, true)) {
        return TRUE;
    }
    for (const std::shared_ptr<Window>& other : childrenOf(nullptr)) {
        if (other->owner == handle && !DestroyWindow(other->handle)) {
            other->owner = nullptr;
        }
    }
    announceDestruction(*window);
    release(*window);
    return TRUE;
}

BOOL IsWindow(const HWND window) {
    return findWindow(window) != nullptr;
}

LRESULT DefWindowProcW(const HWND handle, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    if (const std::shared_ptr<Window> window = findWindow(handle); window && window->queue->isCurrent()) {
        if (const std::optional<LRESULT> result = handleViewMessage(*window, message, wParam, lParam)) {
            return *result;
        }
    }
    if (message == WM_CLOSE) {
        DestroyWindow(handle);
    }
    return message == WM_NCCREATE;
}

LRESULT CallWindowProcW(const WNDPROC procedure, const HWND window, const UINT message, const WPARAM wParam,
                        const LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrW(const HWND window, const int index) {
    return accessValue(window, index, {});
}

LONG_PTR SetWindowLongPtrW(const HWND handle, const int index, const LONG_PTR value) {
    const LONG_PTR previous = accessValue(handle, index, value);
    if (const std::shared_ptr<Window> window = findWindow(handle)) {
        onWindowValueChanged(*window, index);
    }
    return previous;
}

HWND GetParent(const HWND handle) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window) {
        return nullptr;
    }
    return !window->parent && window->style & WS_POPUP ? window->owner.load() : window->parent;
}

HWND GetDlgItem(const HWND parent, const int id) {
    if (IsWindow(parent)) {
        for (const std::shared_ptr<Window>& child : childrenOf(parent)) {
            if (child->id == id) {
                return child->handle;
            }
        }
    }
    return nullptr;
}

int GetDlgCtrlID(const HWND window) {
    return static_cast<int>(GetWindowLongPtrW(window, GWLP_ID));
}

int GetClassNameW(const HWND handle, const LPWSTR buffer, const int size) {
    const std::shared_ptr<Window> window = findWindow(handle);
    return window ? copyToBuffer(window->className, buffer, size) : 0;
}
