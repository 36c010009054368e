#pragma once

// Between wxWidgets windows, native handles and places on the screen. A search that finds nothing gives null.

#include "tamrixlib/math/pixel.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlibwx/api.h"

class wxTopLevelWindow;
class wxWindow;

namespace Tamrix::Wx {

TAMRIXLIBWX_API WindowHandle getWindowNativeHandle(wxWindow* window);

/// Keeps the window above its owner and minimises it along. Answers the window.
TAMRIXLIBWX_API wxTopLevelWindow* setOwnerFromNativeHandle(wxTopLevelWindow* window, WindowHandle owner);

TAMRIXLIBWX_API wxTopLevelWindow* findTopLevelWxWindowForNativeHandle(WindowHandle handle);

/// Among the root and its descendants.
TAMRIXLIBWX_API wxWindow* findWindowByNativeHandle(wxWindow* root, WindowHandle handle);

enum class FindWindowFlag { IncludeHidden = 1, IncludeDisabled = 2 };

/// The innermost window at the point; of overlapping siblings, the earliest. A window that the flags leave out takes
/// its descendants with it.
TAMRIXLIBWX_API wxWindow* findWindowByPosition(wxWindow* root, Pixel screenPoint, Flags<FindWindowFlag> flags = {});

} // namespace Tamrix::Wx
