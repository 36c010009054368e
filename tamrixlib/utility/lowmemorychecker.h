#pragma once

#include "tamrixlib/containers/autoptr.h"

#include <cstdint>

namespace Tamrix {

/// Calls a function, on a thread of its own and once per interval, for as long as the system is low on memory.
class TAMRIXLIB_API LowSystemMemoryChecker : public Noncopyable {
public:
    using Callback = void (*)();

    explicit LowSystemMemoryChecker(std::int64_t intervalMs = 10000);
    ~LowSystemMemoryChecker();

    /// Ends the previous watch first. Null starts none.
    void start(const Callback& callback);

    /// Returns when the callback is no longer running, so the callback must not call it.
    void stop();

private:
    struct State;
    AutoPtr<State> state;
};

} // namespace Tamrix
