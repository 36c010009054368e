#pragma once

#include <atomic>

namespace HostStandin {

/// For what is held for no more than a few steps: a lock that costs one atomic step each way when nobody waits; a
/// thread that must wait sleeps.
class ShortLock {
public:
    void lock() {
        int seen = UNLOCKED;
        if (!state.compare_exchange_strong(seen, LOCKED, std::memory_order_acquire)) {
            waitFor(seen);
        }
    }
    void unlock() {
        if (state.exchange(UNLOCKED, std::memory_order_release) == CONTENDED) {
            state.notify_one();
        }
    }

private:
    static constexpr int UNLOCKED = 0;
    static constexpr int LOCKED = 1;
    static constexpr int CONTENDED = 2;

    [[gnu::noinline]] void waitFor(int seen) {
        // Once a thread waits, every taker marks the lock as contended, so that whoever releases it wakes the next.
        if (seen != CONTENDED) {
            seen = state.exchange(CONTENDED, std::memory_order_acquire);
        }
        while (seen != UNLOCKED) {
            state.wait(CONTENDED, std::memory_order_relaxed);
            seen = state.exchange(CONTENDED, std::memory_order_acquire);
        }
    }

    std::atomic<int> state = UNLOCKED;
};

} // namespace HostStandin
