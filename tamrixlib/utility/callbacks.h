#pragma once

// Functions that the main thread's loop calls when their time has come. The objects belong to the main thread.
// A time of 0 or less counts as 1 ms. What a function throws from the timer is dropped, and it may replace itself or
// destroy its callback object.

#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <concepts>
#include <cstdint>

namespace Tamrix {

namespace Detail {

class CallbackTimer;

/// What the two kinds of callback have in common. Destruction stops the timer.
class TAMRIXLIB_API TimedCallback : public Noncopyable {
public:
    /// Calls the function now, letting its exceptions through. The timer is not touched.
    void executeImmediately();

    /// Whether there is a function.
    explicit operator bool() const;

protected:
    TimedCallback();
    TimedCallback(TimedCallback&&) noexcept;
    TimedCallback& operator=(TimedCallback&&) noexcept;
    ~TimedCallback();

    SharedPtr<CallbackTimer> timer;
};

} // namespace Detail

/// Calls a function once, after a delay.
class TAMRIXLIB_API DelayedCallback : public Detail::TimedCallback {
public:
    DelayedCallback() = default;

    /// Starts the timer if there is a delay.
    explicit DelayedCallback(const Function<void()>& function, const Optional<std::int64_t>& delayMs = {});

    /// Leaves the timer as it is.
    void set(const Function<void()>& function);
    DelayedCallback& operator=(const Function<void()>& function);

    /// Starts the delay from now, even if it is running.
    void scheduleDelayed(std::int64_t delayMs);
    void cancel();
};

/// Calls a function at an interval.
class TAMRIXLIB_API RepeatedCallback : public Detail::TimedCallback {
public:
    /// A function that returns bool stops the timer by returning false. Leaves the timer as it is.
    template <std::invocable TCallable>
    void set(TCallable callable) {
        if constexpr (std::is_void_v<std::invoke_result_t<TCallable&>>) {
            setEndless(std::move(callable));
        } else {
            setStopping(std::move(callable));
        }
    }

    /// Starts the interval from now, even if it is running.
    void start(std::int64_t intervalMs);
    void stop();

private:
    void setEndless(const Function<void()>& function);
    void setStopping(const Function<bool()>& function);
};

} // namespace Tamrix
