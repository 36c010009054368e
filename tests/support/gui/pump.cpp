#include "tests/support/gui/pump.h"

#include <windows/messages.h>

#include <chrono>

namespace Testing {

namespace {

bool handleOne() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    DispatchMessageW(&message);
    return true;
}

} // namespace

bool pumpUntil(const std::function<bool()>& condition) {
    // Another thread may fulfil the condition without sending a message.
    constexpr DWORD LONGEST_SLEEP_MS = 5;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (!handleOne()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, LONGEST_SLEEP_MS, QS_ALLINPUT);
        }
    }
    return true;
}

void pumpPending() {
    while (handleOne()) {
    }
}

} // namespace Testing
