#include "standins/windows/src/window/messagequeue.h"

#include <windows/threads.h>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>

namespace WindowsStandin {

namespace {

constexpr UINT SHORTEST_TIMER_MS = 10;

bool isTickOf(const MSG& message, const HWND window, const UINT_PTR id) {
    return message.message == WM_TIMER && message.hwnd == window && message.wParam == id;
}

} // namespace

bool MessageFilter::admits(const MSG& message) const {
    const bool inRange = (first == 0 && last == 0) || (message.message >= first && message.message <= last);
    return inRange && (!window || message.hwnd == window);
}

struct MessageQueue::Call {
    enum class State { WAITING, DONE, REFUSED };

    Call(const std::function<void()>& function, std::shared_ptr<MessageQueue> caller)
        : function(function), caller(std::move(caller)) {}

    void finish(const State outcome) {
        state = outcome;
        caller->announceArrival();
    }

    const std::function<void()>& function;
    const std::shared_ptr<MessageQueue> caller;
    std::exception_ptr failure;
    std::atomic<State> state = State::WAITING;
};

const std::shared_ptr<MessageQueue>& MessageQueue::current() {
    // Unlike a thread_local object, a key's value outlives the main thread's static objects, which may need it.
    using Owner = std::shared_ptr<MessageQueue>;
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, [](void* const value) {
            const std::unique_ptr<Owner> queue(static_cast<Owner*>(value));
            (*queue)->close();
        });
        return created;
    }();

    if (!pthread_getspecific(key)) {
        pthread_setspecific(key, new Owner(std::make_shared<MessageQueue>()));
    }
    return *static_cast<Owner*>(pthread_getspecific(key));
}

MessageQueue::MessageQueue() : owner(GetCurrentThreadId()), arrivals(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

MessageQueue::~MessageQueue() {
    ::close(arrivals);
}

bool MessageQueue::isCurrent() const {
    return owner == GetCurrentThreadId();
}

bool MessageQueue::post(const MSG& message) {
    const std::lock_guard lock(mutex);
    if (!closed) {
        messages.push_back(message);
        announceArrival();
    }
    return !closed;
}

bool MessageQueue::call(const std::function<void()>& function, const DWORD patienceMs) {
    if (isCurrent()) {
        function();
        return true;
    }
    MessageQueue& own = *current();
    const auto call = std::make_shared<Call>(function, current());
    {
        const std::lock_guard lock(mutex);
        if (closed) {
            return false;
        }
        calls.push_back(call);
        announceArrival();
    }

    for (Deadline patience(patienceMs); call->state == Call::State::WAITING; own.runCalls()) {
        if (patience.remaining() > 0) {
            own.sleep(patience.remaining());
        } else if (withdraw(call)) {
            call->finish(Call::State::REFUSED);
        } else {
            patience = Deadline(INFINITE);
        }
    }
    // Sleeping has acknowledged whatever was posted to the caller meanwhile.
    own.announceArrival();
    if (call->failure) {
        std::rethrow_exception(std::exchange(call->failure, nullptr));
    }
    return call->state == Call::State::DONE;
}

bool MessageQueue::withdraw(const std::shared_ptr<Call>& call) {
    const std::lock_guard lock(mutex);
    return std::erase(calls, call) != 0;
}

void MessageQueue::runCalls() {
    for (std::unique_lock lock(mutex); !calls.empty(); lock.lock()) {
        const std::shared_ptr<Call> call = std::move(calls.front());
        calls.pop_front();
        lock.unlock();
        try {
            call->function();
        } catch (...) {
            call->failure = std::current_exception();
        }
        call->finish(Call::State::DONE);
    }
}

void MessageQueue::close() {
    const std::lock_guard lock(mutex);
    closed = true;
    for (const std::shared_ptr<Call>& call : std::exchange(calls, {})) {
        call->finish(Call::State::REFUSED);
    }
}

UINT_PTR MessageQueue::setTimer(const HWND window, UINT_PTR id, const UINT milliseconds, const TIMERPROC procedure) {
    const std::lock_guard lock(mutex);
    if (!removeTimer(window, id) && !window) {
        id = ++lastTimerId;
    }
    const std::chrono::milliseconds period(std::max(milliseconds, SHORTEST_TIMER_MS));
    timers.push_back({{window, WM_TIMER, id, reinterpret_cast<LPARAM>(procedure)}, period, Clock::now() + period});
    announceArrival();
    return id;
}

bool MessageQueue::killTimer(const HWND window, const UINT_PTR id) {
    const std::lock_guard lock(mutex);
    return removeTimer(window, id);
}

bool MessageQueue::removeTimer(const HWND window, const UINT_PTR id) {
    std::erase_if(messages, [&](const MSG& message) { return isTickOf(message, window, id); });
    return std::erase_if(timers, [&](const Timer& timer) { return isTickOf(timer.tick, window, id); }) != 0;
}

void MessageQueue::queueDueTicks() {
    const Clock::time_point now = Clock::now();
    for (Timer& timer : timers) {
        if (timer.due > now) {
            continue;
        }
        timer.due = now + timer.period;
        const auto isSameTick = [&](const MSG& message) {
            return isTickOf(message, timer.tick.hwnd, timer.tick.wParam);
        };
        if (std::ranges::none_of(messages, isSameTick)) {
            messages.push_back(timer.tick);
        }
    }
}

void MessageQueue::forget(const HWND window) {
    const std::lock_guard lock(mutex);
    std::erase_if(messages, [&](const MSG& message) { return message.hwnd == window; });
    std::erase_if(timers, [&](const Timer& timer) { return timer.tick.hwnd == window; });
}

void MessageQueue::requestQuit(const int exitCode) {
    quitCode = exitCode;
}

std::optional<MSG> MessageQueue::next(const MessageFilter& filter, const bool remove) {
    runCalls();
    const std::lock_guard lock(mutex);
    queueDueTicks();
    const auto found = std::ranges::find_if(messages, [&](const MSG& message) { return filter.admits(message); });
    if (found != messages.end()) {
        const MSG message = *found;
        if (remove) {
            messages.erase(found);
        }
        return message;
    }
    if (quitCode && filter.takesQuit) {
        const int exitCode = remove ? *std::exchange(quitCode, {}) : *quitCode;
        return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0};
    }
    return {};
}

std::size_t MessageQueue::backlog() {
    const std::lock_guard lock(mutex);
    queueDueTicks();
    return calls.size() + messages.size();
}

DWORD MessageQueue::timeToNextTick() {
    const std::lock_guard lock(mutex);
    return timers.empty() ? INFINITE : millisecondsUntil(std::ranges::min(timers, {}, &Timer::due).due);
}

void MessageQueue::sleep(const DWORD milliseconds) {
    const DWORD limit = std::min(milliseconds, timeToNextTick());
    pollfd watched{arrivals, POLLIN, 0};
    poll(&watched, 1, limit == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(limit, INT_MAX)));
    acknowledgeArrivals();

    const std::lock_guard lock(mutex);
    queueDueTicks();
}

void MessageQueue::announceArrival() const {
    eventfd_write(arrivals, 1);
}

void MessageQueue::acknowledgeArrivals() const {
    eventfd_t count = 0;
    eventfd_read(arrivals, &count);
}

} // namespace WindowsStandin
