#pragma once

// Services around native windows, for the main thread.

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/platform/windowhandle.h"

namespace Tamrix {

/// Disables a window and the top-level windows that it owns, for as long as a modal dialog is open over them.
/// Those that were disabled before stay so.
class TAMRIXLIB_API WindowDisabler {
public:
    /// A null owner disables nothing.
    explicit WindowDisabler(WindowHandle owner);
    ~WindowDisabler();
    WindowDisabler(const WindowDisabler&) = delete;
    WindowDisabler& operator=(const WindowDisabler&) = delete;

private:
    void disableIfRelated(HWND window);

    WindowHandle owner;
    Stack<HWND> disabled;
};

namespace Utils {

/// Null when the window has no owner.
TAMRIXLIB_API WindowHandle getOwnerAsNativeHandle(WindowHandle window);

TAMRIXLIB_API Bucket getScreenRegion(WindowHandle window);

/// Display values, not linear light, with the top row first. The fourth lane is 1 where a display lies and 0 elsewhere.
TAMRIXLIB_API BitmapImpl<Rgb> getScreenRegionColors(Bucket region);

} // namespace Utils

} // namespace Tamrix
