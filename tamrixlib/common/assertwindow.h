#pragma once

#include "tamrixlib/containers/string.h"

namespace Tamrix::Detail {

enum class AssertChoice { DISMISS, IGNORE_SITE, IGNORE_ALL };

/// For Lib::startup and Lib::shutdown.
void registerAssertWindowClass();
void unregisterAssertWindowClass();

/// Runs the event loop until the user has chosen; two of the choices end the process. Where the window cannot be shown,
/// a message box is, and the site is to be ignored.
AssertChoice showAssertWindow(const String& failure);

} // namespace Tamrix::Detail
