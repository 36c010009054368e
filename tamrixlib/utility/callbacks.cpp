#include "tamrixlib/utility/callbacks.h"

#include "tamrixlib/utility/alarm.h"

#include <algorithm>
#include <limits>

namespace Tamrix {

class Detail::CallbackTimer final : public EnableSharedFromThis<CallbackTimer> {
public:
    /// Answers whether to go on.
    Function<bool()> function;

    void start(const std::int64_t milliseconds, const bool oneShot) {
        alarm->start(int(std::clamp<std::int64_t>(milliseconds, 1, std::numeric_limits<int>::max())), oneShot);
    }

    void stop() { alarm->stop(); }

    /// Through a copy, because the function may replace itself.
    bool call() const { return Function<bool()>(function)(); }

private:
    void ring() {
        const WeakPtr<CallbackTimer> self = weakFromThis();
        try {
            if (!call() && !self.isExpired()) {
                stop();
            }
        } catch (...) {
            // Nobody is waiting for the outcome, and the main loop could not take the exception.
        }
    }

    const AutoPtr<Alarm> alarm = Alarm::create([this] { ring(); });
};

namespace {

Function<bool()> goingOnAfter(const Function<void()>& function) {
    if (!function) {
        return {};
    }
    return [function] {
        function();
        return true;
    };
}

} // namespace

Detail::TimedCallback::TimedCallback() : timer(makeShared<CallbackTimer>()) {}

Detail::TimedCallback::TimedCallback(TimedCallback&&) noexcept = default;
Detail::TimedCallback& Detail::TimedCallback::operator=(TimedCallback&&) noexcept = default;
Detail::TimedCallback::~TimedCallback() = default;

void Detail::TimedCallback::executeImmediately() {
    timer->call();
}

Detail::TimedCallback::operator bool() const {
    return timer && timer->function;
}

DelayedCallback::DelayedCallback(const Function<void()>& function, const Optional<std::int64_t>& delayMs) {
    set(function);
    if (delayMs) {
        scheduleDelayed(*delayMs);
    }
}

void DelayedCallback::set(const Function<void()>& function) {
    timer->function = goingOnAfter(function);
}

DelayedCallback& DelayedCallback::operator=(const Function<void()>& function) {
    set(function);
    return *this;
}

void DelayedCallback::scheduleDelayed(const std::int64_t delayMs) {
    timer->start(delayMs, /*oneShot=*/true);
}

void DelayedCallback::cancel() {
    timer->stop();
}

void RepeatedCallback::setEndless(const Function<void()>& function) {
    timer->function = goingOnAfter(function);
}

void RepeatedCallback::setStopping(const Function<bool()>& function) {
    timer->function = function;
}

void RepeatedCallback::start(const std::int64_t intervalMs) {
    timer->start(intervalMs, /*oneShot=*/false);
}

void RepeatedCallback::stop() {
    timer->stop();
}

} // namespace Tamrix
