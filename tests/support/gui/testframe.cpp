#include "tests/support/gui/testframe.h"

#include "tests/support/gui/user.h"

#include <windows/display.h>
#include <windows/toolkitstartup.h>

#include <stdexcept>

namespace Testing {

TestFrame::TestFrame(const int width, const int height) {
    if (!StartToolkit()) {
        throw std::runtime_error("This test needs a display");
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"TestFrame";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, windowClass.lpszClassName, u"Test frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                             width, height, nullptr, nullptr, nullptr, nullptr);
    settle();
}

TestFrame::~TestFrame() {
    DestroyWindow(window);
    settle();
}

HWND TestFrame::addPage(DialogItems items, const DLGPROC procedure, const LPARAM parameter) const {
    RECT area = {};
    GetClientRect(window, &area);
    const DialogTemplate content = {.items = std::move(items), .width = area.right};
    return CreateDialogIndirectParamW(nullptr, &content, window, procedure, parameter);
}

std::u16string textOf(const HWND window) {
    std::u16string text(GetWindowTextLengthW(window), 0);
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

} // namespace Testing
