#pragma once

#include <functional>

namespace Testing {

/// Runs the calling thread's message loop until the condition holds. False when it still does not after a minute.
[[nodiscard]] bool pumpUntil(const std::function<bool()>& condition);

/// Handles all that is waiting for the calling thread's message loop.
void pumpPending();

} // namespace Testing
