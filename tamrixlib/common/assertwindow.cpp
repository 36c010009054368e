#include "tamrixlib/common/assertwindow.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlib/version.h"

#include <windows/controls.h>
#include <windows/debug.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/messagebox.h>
#include <windows/modules.h>
#include <windows/window.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace Tamrix::Detail {

namespace {

constexpr LPCWSTR CLASS_NAME = u"Tamrix_Assert_DialogA";
constexpr SIZE CLIENT_SIZE = {580, 180};

enum ControlId {
    NO_ID = 0,
    ID_DISMISS = 1234,
    ID_IGNORE_SITE = 1235,
    ID_IGNORE_ALL = 1236,
    ID_CRASH = 1237,
    ID_KILL = 1238,
    ID_INSTRUCTIONS = 1239,
};

struct Control {
    ControlId id;
    LPCWSTR className;
    String text;
    int x, y, width, height;
    DWORD style;
    DWORD extendedStyle = 0;
};

/// Null while the class is not registered.
std::atomic<HINSTANCE> classInstance = nullptr;

/// Each window has a choice of its own: a second failure can open a window inside the first one's event loop.
void finish(const HWND window, const AssertChoice choice) {
    *reinterpret_cast<AssertChoice*>(GetWindowLongPtrW(window, GWLP_USERDATA)) = choice;
    DestroyWindow(window);
}

void onCommand(const HWND window, const int id, const WORD notification) {
    switch (id) {
    case ID_DISMISS:
        finish(window, AssertChoice::DISMISS);
        break;
    case ID_IGNORE_SITE:
        finish(window, AssertChoice::IGNORE_SITE);
        break;
    case ID_IGNORE_ALL:
        finish(window, AssertChoice::IGNORE_ALL);
        break;
    case ID_CRASH:
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    case ID_KILL:
        std::quick_exit(1);
    case ID_INSTRUCTIONS:
        if (notification == STN_CLICKED) {
            Utils::openInBrowser(HELP_PAGE_URL);
        }
        break;
    }
}

LRESULT CALLBACK windowProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
        return 1;
    case WM_COMMAND:
        onCommand(window, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == ID_INSTRUCTIONS) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool createControls(const HWND window, String failure) {
    failure.replaceAll("\n", "\r\n");
    const String instructions = String("An assertion in Tamrix failed. Please send the message below to ") +
                                HELP_PAGE_URL + ", with the scene or description how to reproduce it:";
    const Control controls[] = {
        {ID_INSTRUCTIONS, u"STATIC", instructions, 5, 5, 570, 40, SS_NOTIFY},
        {NO_ID, u"EDIT", failure, 5, 50, 570, 100, ES_READONLY | ES_MULTILINE | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        {ID_DISMISS, u"BUTTON", "Dismiss", 5, 155, 110, 20, WS_TABSTOP},
        {ID_IGNORE_SITE, u"BUTTON", "Dismiss+Ignore this", 120, 155, 110, 20, WS_TABSTOP},
        {ID_IGNORE_ALL, u"BUTTON", "Dismiss+Ignore all", 235, 155, 110, 20, WS_TABSTOP},
        {ID_CRASH, u"BUTTON", "Crash app (get dump)", 350, 155, 110, 20, WS_TABSTOP},
        {ID_KILL, u"BUTTON", "Kill app", 465, 155, 110, 20, WS_TABSTOP},
    };
    return std::ranges::all_of(controls, [window](const Control& control) {
        const HWND child =
            CreateWindowExW(control.extendedStyle, control.className, control.text.cStr(),
                            control.style | WS_CHILD | WS_VISIBLE, control.x, control.y, control.width, control.height,
                            window, reinterpret_cast<HMENU>(INT_PTR{control.id}), classInstance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), TRUE);
        return child != nullptr;
    });
}

/// In the middle of the desktop, not yet shown. Null on failure.
HWND createWindow(const String& failure) {
    constexpr DWORD MODAL_FRAME = 0x80;
    constexpr DWORD STYLE = WS_POPUPWINDOW | WS_DLGFRAME | MODAL_FRAME;
    RECT frame = {0, 0, CLIENT_SIZE.cx, CLIENT_SIZE.cy};
    AdjustWindowRect(&frame, STYLE, FALSE);
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const HWND window =
        CreateWindowExW(0, CLASS_NAME, u"Tamrix Assert dialog", STYLE, (desktop.right - CLIENT_SIZE.cx) / 2,
                        (desktop.bottom - CLIENT_SIZE.cy) / 2, frame.right - frame.left, frame.bottom - frame.top,
                        nullptr, nullptr, classInstance, nullptr);
    if (!createControls(window, failure)) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

AssertChoice showInMessageBox(const String& text) {
    MessageBoxW(nullptr, text.cStr(), u"Tamrix Assert", MB_OK);
    return AssertChoice::IGNORE_SITE;
}

} // namespace

void registerAssertWindowClass() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = CLASS_NAME;
    RegisterClassW(&windowClass);
    classInstance = windowClass.hInstance;
}

void unregisterAssertWindowClass() {
    UnregisterClassW(CLASS_NAME, classInstance.exchange(nullptr));
}

AssertChoice showAssertWindow(const String& failure) {
    if (!classInstance) {
        return showInMessageBox("Error showing assert dialog: Lib::startup() was probably not called at application "
                                "start. The original assert was:\n\n " +
                                failure);
    }
    const HWND window = createWindow(failure);
    if (!window) {
        return showInMessageBox(failure);
    }
    // What closing the window by its system menu means.
    AssertChoice choice = AssertChoice::DISMISS;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&choice));
    ShowWindow(window, SW_SHOWNORMAL);
    while (IsWindow(window)) {
        if (!Lib::runSingleEventLoopIteration() && IsWindow(window)) {
            WaitMessage();
        }
    }
    return choice;
}

} // namespace Tamrix::Detail
