#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

/// One thread, created on first use and then kept, that runs the functions handed to it one at a time.
/// Any thread but that one may use it. An exception from a function is shown to the user and ends the process.
class TAMRIXLIB_API StandbyThread : public Noncopyable {
public:
    StandbyThread();

    /// Waits for the running function and ends the thread.
    ~StandbyThread();

    /// Stack size and name count only before the first `invoke`. The time limits the destructor's wait for the idle
    /// thread to end, after which it is left to end by itself.
    void configure(int stackSize, const String& name, const Optional<std::int64_t>& joinTimeoutMs = {});

    /// Waits for the previous function to return, and then until the thread has picked this one up.
    void invoke(const Function<void()>& function, bool background = false);

    /// Whether a function has been handed over and has not yet returned.
    bool isRunning() const;

    /// Waits until no function is running.
    void waitForThis() const;

private:
    struct State;
    /// Shared with the thread, which may outlive this object.
    SharedPtr<State> state;
};

} // namespace Tamrix
