// Extended viewports. Viewports have no window here, so the one that holds an extended view gets a top-level window of
// its own, which the user can resize and close.

#include <host/interface.h>
#include <host/viewwindow.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/menus.h>
#include <windows/messageids.h>
#include <windows/window.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const MCHAR* FRAME_CLASS = u"HostExtendedViewport";
constexpr UINT CLOSE_COMMAND = 1;
constexpr UINT FIRST_VIEW_COMMAND = 2;

struct ExtendedViews {
    std::vector<ViewWindow*> registered;
    ViewWindow* open = nullptr;
    HWND frame = nullptr;
    HWND child = nullptr;
};

ExtendedViews& views() {
    static ExtendedViews state;
    return state;
}

LRESULT CALLBACK frameProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (views().child) {
            MoveWindow(views().child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_CLOSE:
        HostStandin::closeExtendedView();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerFrameClass() {
    static const bool registered = [] {
        WNDCLASSW frameClass{};
        frameClass.lpfnWndProc = frameProcedure;
        frameClass.lpszClassName = FRAME_CLASS;
        return RegisterClassW(&frameClass) != 0;
    }();
    (void)registered;
}

ViewWindow* findView(const MCHAR* name) {
    const auto found = std::ranges::find_if(views().registered, [&](ViewWindow* view) {
        return std::u16string_view(view->GetName()) == std::u16string_view(name);
    });
    return found != views().registered.end() ? *found : nullptr;
}

} // namespace

void Interface::RegisterViewWindow(ViewWindow* const view) {
    if (view && std::ranges::count(views().registered, view) == 0) {
        views().registered.push_back(view);
    }
}

void Interface::UnRegisterViewWindow(ViewWindow* const view) {
    if (views().open == view) {
        HostStandin::closeExtendedView();
    }
    std::erase(views().registered, view);
}

void Interface::PutUpViewMenu(const HWND window, const POINT point) {
    const HMENU menu = CreatePopupMenu();
    std::vector<ViewWindow*> offered;
    for (ViewWindow* const view : views().registered) {
        if (view->CanCreate()) {
            AppendMenuW(menu, MF_STRING, FIRST_VIEW_COMMAND + offered.size(), view->GetName());
            offered.push_back(view);
        }
    }
    AppendMenuW(menu, views().open ? MF_STRING : MF_GRAYED, CLOSE_COMMAND, u"Close Extended View");
    POINT screen = point;
    ClientToScreen(window, &screen);
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD, screen.x, screen.y, 0, window, nullptr);
    DestroyMenu(menu);
    if (chosen == CLOSE_COMMAND) {
        HostStandin::closeExtendedView();
    } else if (chosen >= FIRST_VIEW_COMMAND && chosen - FIRST_VIEW_COMMAND < offered.size()) {
        HostStandin::openExtendedView(offered[chosen - FIRST_VIEW_COMMAND]->GetName());
    }
}

namespace HostStandin {

HWND openExtendedView(const MCHAR* const name, const int width, const int height) {
    ViewWindow* const view = findView(name);
    if (!view || !view->CanCreate()) {
        return nullptr;
    }
    closeExtendedView();
    registerFrameClass();
    ExtendedViews& state = views();
    state.frame = CreateWindowExW(0, FRAME_CLASS, name, WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                  GetCOREInterface()->GetMAXHWnd(), nullptr, nullptr, nullptr);
    if (!state.frame) {
        return nullptr;
    }
    state.open = view;
    RECT client{};
    GetClientRect(state.frame, &client);
    state.child = view->CreateViewWindow(state.frame, 0, 0, client.right, client.bottom);
    ShowWindow(state.frame, SW_SHOW);
    return state.child;
}

void closeExtendedView() {
    ExtendedViews& state = views();
    if (!state.open) {
        return;
    }
    ViewWindow* const view = std::exchange(state.open, nullptr);
    const HWND child = std::exchange(state.child, nullptr);
    view->DestroyViewWindow(child);
    DestroyWindow(std::exchange(state.frame, nullptr));
}

HWND extendedViewFrame() {
    return views().frame;
}

} // namespace HostStandin
