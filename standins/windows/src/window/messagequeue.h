#pragma once

#include "standins/windows/src/kernel/deadline.h"

#include <windows/messages.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace WindowsStandin {

/// The messages that a caller of `PeekMessageW` asks for.
struct MessageFilter {
    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;
    /// A foreign loop must leave `WM_QUIT` to the loop that it is meant for.
    bool takesQuit = true;

    bool admitsAll() const { return !window && first == 0 && last == 0; }
    bool admits(const MSG& message) const;
};

/// One thread's posted messages, timers, and calls that other threads wait for.
class MessageQueue {
public:
    /// The calling thread's queue, made on first use and closed when the thread ends.
    static const std::shared_ptr<MessageQueue>& current();

    MessageQueue();
    ~MessageQueue();

    // For any thread.

    DWORD threadId() const { return owner; }
    bool isCurrent() const;

    /// False when the queue's thread has ended.
    bool post(const MSG& message);

    /// Runs a function on the queue's thread and waits for it, serving calls to the caller's own queue meanwhile.
    /// False, and the function never runs, when that thread has ended or has not begun it within `patienceMs`.
    bool call(const std::function<void()>& function, DWORD patienceMs = INFINITE);

    /// Answers the id; without a window, an id that names no timer is replaced by a new one.
    UINT_PTR setTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
    bool killTimer(HWND window, UINT_PTR id);

    /// Drops a window's messages and timers.
    void forget(HWND window);

    // For the queue's own thread.

    void requestQuit(int exitCode);
    bool isQuitRequested() const { return quitCode.has_value(); }

    /// Runs the waiting calls, then finds the oldest message that the filter admits.
    std::optional<MSG> next(const MessageFilter& filter, bool remove);

    /// How many calls, messages and timer ticks are waiting.
    std::size_t backlog();

    /// Milliseconds until a timer ticks, or `INFINITE`.
    DWORD timeToNextTick();

    /// Sleeps until something new arrives, a timer ticks or the time is up.
    void sleep(DWORD milliseconds);

    /// A file descriptor that is readable from every arrival until `acknowledgeArrivals`.
    int arrivalDescriptor() const { return arrivals; }
    void acknowledgeArrivals() const;

private:
    struct Call;

    struct Timer {
        MSG tick;
        Clock::duration period;
        Clock::time_point due;
    };

    void announceArrival() const;
    void runCalls();
    bool withdraw(const std::shared_ptr<Call>& call);
    void close();

    // These need the mutex held.
    void queueDueTicks();
    bool removeTimer(HWND window, UINT_PTR id);

    const DWORD owner;
    const int arrivals;
    std::optional<int> quitCode;

    std::mutex mutex;
    std::deque<MSG> messages;
    std::deque<std::shared_ptr<Call>> calls;
    std::vector<Timer> timers;
    UINT_PTR lastTimerId = 0;
    bool closed = false;
};

} // namespace WindowsStandin
