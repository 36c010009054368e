#include "standins/host/src/core/callbacklist.h"
#include "standins/host/src/core/lasting.h"

#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/subsystem.h>
#include <windows/messages.h>
#include <windows/window.h>

#include <atomic>

namespace {

constexpr UINT WM_REDRAW_VIEWS = WM_USER;
constexpr const MCHAR* WINDOW_CLASS = u"HostRedraw";

std::atomic<HWND> redrawWindow = nullptr;
std::atomic<bool> redrawWanted = false;
int redrawDisabled = 0;

HostStandin::CallbackList<RedrawViewsCallback*>& redrawCallbacks() {
    return HostStandin::lasting<HostStandin::CallbackList<RedrawViewsCallback*>>();
}

void queueRedraw() {
    if (const HWND window = redrawWindow) {
        PostMessageW(window, WM_REDRAW_VIEWS, 0, 0);
    }
}

LRESULT redrawProc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    if (message != WM_REDRAW_VIEWS) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HostStandin::flushRedraw();
    return 0;
}

/// Owns the window through which requests reach the main thread.
class Redrawing final : public HostStandin::Subsystem {
public:
    Redrawing() : Subsystem(u"redrawing", Stage::CORE) {}

    void startUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = redrawProc;
        windowClass.lpszClassName = WINDOW_CLASS;
        RegisterClassW(&windowClass);
        redrawWindow = CreateWindowExW(0, WINDOW_CLASS, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        redrawWanted = false;
        redrawDisabled = 0;
    }

    void shutDown() override { DestroyWindow(redrawWindow.exchange(nullptr)); }
} redrawing;

} // namespace

bool HostStandin::flushRedraw() {
    if (redrawDisabled > 0 || !redrawWanted.exchange(false)) {
        return false;
    }
    redrawCallbacks().forEach([](RedrawViewsCallback* callback) { callback->proc(GetCOREInterface()); });
    return true;
}

void Interface::RedrawViews(TimeValue, DWORD) {
    if (!redrawWanted.exchange(true)) {
        queueRedraw();
    }
}

void Interface::ForceCompleteRedraw() {
    redrawWanted = true;
    HostStandin::flushRedraw();
}

void Interface::DisableSceneRedraw() {
    ++redrawDisabled;
}

void Interface::EnableSceneRedraw() {
    if (redrawDisabled > 0 && --redrawDisabled == 0 && redrawWanted) {
        queueRedraw();
    }
}

void Interface::RegisterRedrawViewsCallback(RedrawViewsCallback* callback) {
    redrawCallbacks().add(callback);
}

void Interface::UnRegisterRedrawViewsCallback(RedrawViewsCallback* callback) {
    redrawCallbacks().remove(callback);
}
