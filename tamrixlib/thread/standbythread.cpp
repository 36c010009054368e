#include "tamrixlib/thread/standbythread.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/thread/thread.h"

#include <windows/threads.h>

#include <condition_variable>
#include <mutex>

namespace Tamrix {

namespace {

constexpr int DEFAULT_STACK_SIZE = 5 << 20;

} // namespace

struct StandbyThread::State {
    std::mutex mutex;
    std::condition_variable changed;

    int stackSize = DEFAULT_STACK_SIZE;
    String name = u"___TAMRIX_standbyThread";
    Optional<std::int64_t> joinTimeoutMs;
    Thread thread;

    Function<void()> function;
    bool background = false;
    bool ending = false;

    // How many functions have come this far.
    std::uint64_t handedOver = 0;
    std::uint64_t pickedUp = 0;
    std::uint64_t returned = 0;

    std::unique_lock<std::mutex> lockWhenIdle() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return returned == handedOver; });
        return lock;
    }

    void serve() {
        bool inBackground = false;
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return pickedUp < handedOver || ending; });
            if (ending) {
                return;
            }
            if (std::exchange(inBackground, background) != background) {
                SetThreadPriority(GetCurrentThread(),
                                  background ? THREAD_MODE_BACKGROUND_BEGIN : THREAD_MODE_BACKGROUND_END);
            }
            Function<void()> running = std::exchange(function, nullptr);
            ++pickedUp;
            changed.notify_all();

            lock.unlock();
            running();
            running.reset();
            lock.lock();

            ++returned;
            changed.notify_all();
        }
    }

    static void run(const SharedPtr<State>& state, const String& threadName) {
        try {
            Utils::setThreadName(threadName);
            Utils::threadSetupFloats();
            state->serve();
        } catch (const std::exception& error) {
            showCriticalErrorMessage("Error", String::fromUtf8(error.what()));
            TAMRIX_STOP();
        }
    }
};

StandbyThread::StandbyThread() : state(makeShared<State>()) {}

StandbyThread::~StandbyThread() {
    std::unique_lock lock = state->lockWhenIdle();
    state->ending = true;
    state->changed.notify_all();
    lock.unlock();

    if (state->thread.isJoinable() && !state->thread.join(state->joinTimeoutMs)) {
        state->thread.detach();
    }
}

void StandbyThread::configure(const int stackSize, const String& name, const Optional<std::int64_t>& joinTimeoutMs) {
    const std::lock_guard lock(state->mutex);
    state->stackSize = stackSize;
    state->name = name;
    state->joinTimeoutMs = joinTimeoutMs;
}

void StandbyThread::invoke(const Function<void()>& function, const bool background) {
    std::unique_lock lock = state->lockWhenIdle();
    if (!state->thread.isJoinable()) {
        state->thread = Thread(state->stackSize, State::run, state, state->name);
    }
    state->function = function;
    state->background = background;
    const std::uint64_t number = ++state->handedOver;
    state->changed.notify_all();
    state->changed.wait(lock, [&] { return state->pickedUp >= number; });
}

bool StandbyThread::isRunning() const {
    const std::lock_guard lock(state->mutex);
    return state->returned < state->handedOver;
}

void StandbyThread::waitForThis() const {
    state->lockWhenIdle();
}

} // namespace Tamrix
