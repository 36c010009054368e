#pragma once

// How a program that renders unattended is stopped: the first SIGINT, SIGTERM or SIGHUP asks it to stop the render and
// save what there is; a second one ends it at once, as the signal would have without a handler.

#include <atomic>
#include <string>

namespace TamrixPrograms {

/// Turns the stopping signals into requests from here on.
void catchStopSignals();

/// Set by the first stopping signal.
const std::atomic<bool>& stopRequested();

/// Its number, or 0.
int stoppingSignal();

/// "SIGTERM" and the like.
std::string signalName(int number);

} // namespace TamrixPrograms
