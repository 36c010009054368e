#pragma once

// Start-up, shut-down and event processing of the control library. Main thread only.

#include "tamrixlibwx/api.h"

namespace Tamrix::LibWx {

enum ApplicationType : int {
    STANDALONE = 0,
    PLUGIN = 1,
    /// The application's `OnInit` is not run.
    BARE = 2,
};

/// Must precede every window of this library. Call these in pairs; only the outermost pair acts. Always true.
TAMRIXLIBWX_API bool startup(ApplicationType type);
TAMRIXLIBWX_API void shutdown();

/// False outside `startup` and `shutdown`, and where there is no display.
TAMRIXLIBWX_API bool canShowWindows();

/// For a program that owns its main loop. Answers the exit code once `stopEventLoop` has been called.
TAMRIXLIBWX_API int runEventLoop();
TAMRIXLIBWX_API void stopEventLoop();

/// Handles the events queued inside wxWidgets, and nothing else.
TAMRIXLIBWX_API void processWxWidgetsPendingEvents();

/// Also dispatches every message that waits for this thread. Never blocks.
TAMRIXLIBWX_API void processAllPendingEvents();

} // namespace Tamrix::LibWx
