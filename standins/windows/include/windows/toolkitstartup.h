#pragma once

// The one start-up of wxWidgets, which draws this layer's windows and is shared by everything in the process.

#include <windows/api.h>

#include <memory>

class wxApp;

/// Starts the toolkit on the calling thread, which must be the main one, unless that was done before; it stays up
/// until the process ends. From then on it makes no difference whose loop runs there: `PeekMessageW`, `GetMessageW`
/// and the loops of wxWidgets and Qt all deliver the messages, timers and events of all three.
/// False when there is no display; messages still flow then.
WINDOWS_API bool StartToolkit();

/// Makes an object the running toolkit's application (`wxTheApp`), destroying the one given before.
/// Null puts this layer's own application back.
WINDOWS_API void SetToolkitApplication(std::unique_ptr<wxApp> application);
