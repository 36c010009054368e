#pragma once

// What both plug-ins ask of the host at every turn.

#include <host/interface.h>

namespace Tamrix::Utils {

/// The time that the host's time slider stands at: the time of the viewports and of the open rollouts.
inline TimeValue now() {
    return GetCOREInterface()->GetTime();
}

/// The host's main window, the parent of our message boxes and file dialogs.
inline HWND mainWindow() {
    return GetCOREInterface()->GetMAXHWnd();
}

} // namespace Tamrix::Utils
