#include "standins/windows/src/gdi/objects.h"
#include "standins/windows/src/gui/canvas.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/gui/views.h"

#include <windows/display.h>

#include <wx/window.h>

using namespace WindowsStandin;

namespace {

void onPaintDue(const HWND handle, UINT, UINT_PTR, DWORD) {
    if (const std::shared_ptr<Window> window = findWindow(handle)) {
        window->isPaintQueued = false;
        UpdateWindow(handle);
    }
}

/// Keeps what was painted before, unless the size has changed.
const std::shared_ptr<Surface>& surfaceOf(Window& window) {
    RECT area = {};
    GetClientRect(window.handle, &area);
    if (!window.surface || window.surface->width() != area.right || window.surface->height() != area.bottom) {
        window.surface = std::make_shared<Surface>(area.right, area.bottom, GetSysColor(COLOR_BTNFACE));
    }
    return window.surface;
}

} // namespace

void WindowsStandin::queuePaint(Window& window) {
    // A timer's message is the one kind that names the function to call, so the window's procedure does not see it.
    if (window.needsPaint && !window.isPaintQueued.exchange(true)) {
        PostMessageW(window.handle, WM_TIMER, 0, reinterpret_cast<LPARAM>(&onPaintDue));
    }
}

BOOL InvalidateRect(const HWND handle, const RECT*, BOOL) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window) {
        return FALSE;
    }
    window->needsPaint = true;
    queuePaint(*window);
    return TRUE;
}

BOOL UpdateWindow(const HWND handle) {
    const std::shared_ptr<Window> window = findWindow(handle);
    return window && window->queue->call([&] {
        if (IsWindowVisible(handle) && window->needsPaint.exchange(false)) {
            SendMessageW(handle, WM_PAINT, 0, 0);
            if (wxWindow* widget = widgetOf(*window); widget && !isPaintedByProcedure(*window)) {
                widget->Refresh();
            }
        }
    });
}

HDC BeginPaint(const HWND handle, PAINTSTRUCT* paint) {
    const std::shared_ptr<Window> window = findWindow(handle);
    if (!window) {
        return nullptr;
    }
    *paint = {.hdc = GetDC(handle), .fErase = window->background == nullptr, .rcPaint = {}};
    GetClientRect(handle, &paint->rcPaint);
    FillRect(paint->hdc, &paint->rcPaint, window->background);
    return paint->hdc;
}

BOOL EndPaint(const HWND window, const PAINTSTRUCT* paint) {
    return ReleaseDC(window, paint->hdc);
}

HDC GetDC(const HWND handle) {
    if (!handle) {
        return CreateCompatibleDC(nullptr);
    }
    const std::shared_ptr<Window> window = findWindow(handle);
    return window && window->queue->isCurrent() ? newContext(surfaceOf(*window)) : nullptr;
}

int ReleaseDC(const HWND window, const HDC handle) {
    const auto context = findContext(handle);
    if (const auto canvas = window ? std::dynamic_pointer_cast<Canvas>(viewOf(window)) : nullptr; canvas && context) {
        canvas->present(*context->surface);
    }
    return DeleteDC(handle);
}

BOOL PrintWindow(const HWND handle, const HDC target, UINT) {
    const std::shared_ptr<Window> window = findWindow(handle);
    const auto context = findContext(target);
    return window && context && UpdateWindow(handle) && window->queue->call([&] {
        wxWindow* widget = widgetOf(*window);
        const Surface pixels = widget ? snapshotInView(*widget) : *surfaceOf(*window);
        const RECT area = {0, 0, pixels.width(), pixels.height()};
        context->surface->copy(area, pixels, area, false);
    });
}
