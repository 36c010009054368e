#pragma once

// Small helpers over the Windows API. They keep no state, and report failure only through their results.

#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <windows/guid.h>

namespace Tamrix::WinApi {

/// The system's text for the code, or else "Error code " and its number.
TAMRIXLIB_API String getErrorMessage(DWORD code);
TAMRIXLIB_API String getLastErrorMessage();

/// The name of a window message, for diagnostics.
TAMRIXLIB_API String messageIdToString(unsigned message);

/// Empty when the variable is not set, which differs from its being set to the empty text.
TAMRIXLIB_API Optional<String> getEnvironmentVariable(const String& name);

/// The path ends with a separator.
TAMRIXLIB_API Optional<Io::Path> getKnownFolder(const GUID& id);

/// The module that holds the calling code.
TAMRIXLIB_API HINSTANCE getMyModuleHandle();

/// The bytes of a resource of type "FILE", valid while the module is loaded.
TAMRIXLIB_API Optional<ArrayView<const std::uint8_t>> getFileResourceData(HINSTANCE module, const String& name);

/// Cut to 2047 characters. An empty entry counts as missing.
TAMRIXLIB_API Optional<String> getStringResource(HINSTANCE module, int id);

/// The text form has 36 characters and no braces.
TAMRIXLIB_API String guidToString(const GUID& guid);
TAMRIXLIB_API Optional<GUID> stringToGuid(const String& text);

/// Whether the user's logon has a split token, which an elevation prompt can raise.
TAMRIXLIB_API bool canUacElevate();
TAMRIXLIB_API bool isUacElevated();
TAMRIXLIB_API bool hasAdminPrivileges();

/// The install directories as the registry has them. The year is that of the release's name, such as 2019.
TAMRIXLIB_API Optional<Io::Path> maxInstallPath(int versionYear);
TAMRIXLIB_API Optional<Io::Path> backburnerInstallPath(int version);

/// The indeterminate state counts as checked.
TAMRIXLIB_API bool getCheckBoxValue(HWND button);
TAMRIXLIB_API bool setWindowTitle(HWND window, String title);

/// Visits all descendants.
TAMRIXLIB_API void enumChildWindows(HWND parent, const Function<void(HWND)>& visit);

/// Shows a menu at the cursor and answers the chosen index. Other modules use Utils::doPopupMenu.
Optional<int> popupMenuAtCursor(ArrayView<const String> labels, WindowHandle owner);

} // namespace Tamrix::WinApi
