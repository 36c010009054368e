#pragma once

// The toolkit's side of the one main loop. Qt needs no part of its own: it shares GLib's loop with wxWidgets.

#include "standins/windows/src/window/messagequeue.h"

namespace WindowsStandin {

/// The queue of the thread that runs the toolkit; null while `StartToolkit` has not succeeded. For any thread.
MessageQueue* toolkitQueue();

// The rest is for that thread, when it runs a message loop of the platform's kind.

bool hasToolkitEvent();

/// Handles one of the toolkit's events, or else does its idle work and answers false.
bool handleToolkitEvent();

/// Sleeps like `MessageQueue::sleep`, but also ends after handling an event of the toolkit, and then answers true.
bool sleepInToolkit(DWORD milliseconds);

} // namespace WindowsStandin
