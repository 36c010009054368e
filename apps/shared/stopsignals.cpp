#include "apps/shared/stopsignals.h"

#include <signal.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace TamrixPrograms {
namespace {

constexpr int STOPPING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> requested = false;
std::atomic<int> stopSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free);

/// The first signal asks the render to stop; another one is not waited for.
void onStopSignal(const int number) {
    int none = 0;
    if (!stopSignal.compare_exchange_strong(none, number)) {
        signal(number, SIG_DFL);
        raise(number);
    }
    requested = true;
}

} // namespace

void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    for (const int number : STOPPING_SIGNALS) {
        sigaction(number, &action, nullptr);
    }
}

const std::atomic<bool>& stopRequested() {
    return requested;
}

int stoppingSignal() {
    return stopSignal;
}

std::string signalName(const int number) {
    constexpr std::pair<int, const char*> NAMES[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    const auto found = std::ranges::find(NAMES, number, &std::pair<int, const char*>::first);
    return found == std::end(NAMES) ? "signal " + std::to_string(number) : found->second;
}

} // namespace TamrixPrograms
