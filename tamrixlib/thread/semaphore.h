#pragma once

#include "tamrixlib/containers/autoptr.h"

#include <cstdint>

namespace Tamrix {

/// A counting semaphore.
class TAMRIXLIB_API Semaphore : public Noncopyable {
public:
    /// A maximum of 0 means that there is none. Throws Exception for counts that contradict each other.
    explicit Semaphore(int initialCount = 0, int maxCount = 0);
    Semaphore(Semaphore&&) noexcept;
    Semaphore& operator=(Semaphore&&) noexcept;
    ~Semaphore();

    /// Waits until the count is positive and lowers it; false when the time is up first. Only the low 32 bits of the
    /// time count, and 0 waits without limit.
    bool passOrWait(std::int64_t milliseconds = 0);

    /// Lowers the count if that needs no waiting.
    bool tryPass();

    /// Raises the count; false when it is at its maximum.
    bool signal();

private:
    struct State;
    AutoPtr<State> state;
};

} // namespace Tamrix
