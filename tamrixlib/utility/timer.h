#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/utility/flags.h"

namespace Tamrix {

/// A stopwatch on the monotonic clock, with an interval for throttling periodic work. Times are in milliseconds.
class TAMRIXLIB_API Timer {
public:
    enum class Flag {
        /// The interval is over from the start, so that the first `check` is true.
        START_EXPIRED = 1,
    };

    explicit Timer(std::int64_t intervalMs = 1000, Flags<Flag> flags = {});
    Timer(Timer&&) noexcept;
    Timer& operator=(Timer&&) noexcept;
    ~Timer();

    /// Whether the interval has passed since the start or the last reset.
    bool check() const;

    std::int64_t getElapsed() const;
    std::int64_t getInterval() const;
    void reset();

    /// Moves the start back, so that the elapsed time grows.
    void subtract(std::int64_t ms);

private:
    struct State;
    AutoPtr<State> state;
};

} // namespace Tamrix
