#include "tamrixlib/utility/lowmemorychecker.h"

#include "tamrixlib/thread/thread.h"

#include <windows/events.h>
#include <windows/memory.h>

#include <algorithm>

namespace Tamrix {

struct LowSystemMemoryChecker::State : Noncopyable {
    static constexpr std::size_t STACK_SIZE = 1 << 20;

    explicit State(const std::int64_t intervalMs)
        : intervalMs(static_cast<DWORD>(std::clamp<std::int64_t>(intervalMs, 0, INFINITE))) {}

    ~State() {
        CloseHandle(lowMemory);
        CloseHandle(stopRequest);
    }

    void watch(const Callback callback) const {
        Utils::setThreadName("_TAMRIX_LowMemoryWatch");
        Utils::threadSetupFloats();
        // Of several signalled objects the first is reported, so a stop request wins.
        const HANDLE reasons[] = {stopRequest, lowMemory};
        while (WaitForMultipleObjects(2, reasons, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            callback();
            WaitForSingleObject(stopRequest, intervalMs);
        }
    }

    const DWORD intervalMs;
    const HANDLE lowMemory = CreateMemoryResourceNotification(LowMemoryResourceNotification);
    const HANDLE stopRequest = CreateEventW(nullptr, /*manualReset=*/TRUE, /*signalled=*/FALSE, nullptr);
    Thread thread;
};

LowSystemMemoryChecker::LowSystemMemoryChecker(const std::int64_t intervalMs) : state(makeAuto<State>(intervalMs)) {}

LowSystemMemoryChecker::~LowSystemMemoryChecker() {
    stop();
}

void LowSystemMemoryChecker::start(const Callback& callback) {
    stop();
    if (callback) {
        state->thread = Thread(State::STACK_SIZE, &State::watch, state.get(), callback);
    }
}

void LowSystemMemoryChecker::stop() {
    if (state->thread.isJoinable()) {
        SetEvent(state->stopRequest);
        state->thread.join();
        ResetEvent(state->stopRequest);
    }
}

} // namespace Tamrix
