#pragma once

#include <windows/types.h>

namespace Tamrix {

/// A native window, passed by value and never owned. Null stands for no window.
class WindowHandle {
public:
    constexpr WindowHandle() = default;
    constexpr WindowHandle(const HWND handle) : handle(handle) {}

    constexpr HWND get() const { return handle; }
    constexpr operator HWND() const { return handle; }

private:
    HWND handle = nullptr;
};

} // namespace Tamrix
