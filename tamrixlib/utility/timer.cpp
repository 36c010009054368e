#include "tamrixlib/utility/timer.h"

#include <chrono>

namespace Tamrix {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;

struct Timer::State {
    Clock::time_point start;
    std::int64_t interval;
};

Timer::Timer(const std::int64_t intervalMs, const Flags<Flag> flags)
    : state(makeAuto<State>(Clock::now(), intervalMs)) {
    if (flags.has(Flag::START_EXPIRED)) {
        subtract(intervalMs + 1);
    }
}

Timer::Timer(Timer&&) noexcept = default;
Timer& Timer::operator=(Timer&&) noexcept = default;
Timer::~Timer() = default;

bool Timer::check() const {
    return getElapsed() >= state->interval;
}

std::int64_t Timer::getElapsed() const {
    return std::chrono::duration_cast<Milliseconds>(Clock::now() - state->start).count();
}

std::int64_t Timer::getInterval() const {
    return state->interval;
}

void Timer::reset() {
    state->start = Clock::now();
}

void Timer::subtract(const std::int64_t ms) {
    state->start -= Milliseconds(ms);
}

} // namespace Tamrix
