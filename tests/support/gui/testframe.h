#pragma once

#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>

#include <string>

namespace Testing {

/// A shown top-level window to put things in. It starts the toolkit if nothing has yet.
class TestFrame {
public:
    explicit TestFrame(int width = 400, int height = 400);
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    HWND handle() const { return window; }

    /// Makes a page as wide as the frame.
    HWND addPage(DialogItems items, DLGPROC procedure = nullptr, LPARAM parameter = 0) const;

private:
    HWND window;
};

std::u16string textOf(HWND window);

} // namespace Testing
