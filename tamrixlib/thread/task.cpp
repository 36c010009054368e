#include "tamrixlib/thread/task.h"

#include "tamrixlib/thread/worker.h"

namespace Tamrix {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::time_point NEVER = Clock::time_point::max();

/// A waiting worker that finds nothing to run tries again this often before it begins to doze between attempts.
constexpr int EAGER_ATTEMPTS = 200;
constexpr std::chrono::microseconds DOZE(250);

std::atomic<std::uint64_t> nextTaskId = 0;

Clock::time_point deadlineIn(const std::int64_t milliseconds) {
    const Clock::time_point now = Clock::now();
    const std::chrono::milliseconds time(milliseconds);
    return time < std::chrono::floor<std::chrono::milliseconds>(NEVER - now) ? now + time : NEVER;
}

} // namespace

Task::Task() : id(nextTaskId++) {}

Task::~Task() = default;

template <typename TCondition>
void Task::waitUntil(const TCondition& isMet, const Clock::time_point deadline) const {
    Detail::Worker* const worker = Detail::Worker::ofThisThread();
    if (!worker) {
        std::unique_lock lock(mutex);
        changed.wait_until(lock, deadline, isMet);
        return;
    }
    for (int attemptsLeft = EAGER_ATTEMPTS; !isMet() && Clock::now() < deadline;) {
        if (worker->runOne(worker->priority())) {
            attemptsLeft = EAGER_ATTEMPTS;
        } else if (attemptsLeft > 0) {
            --attemptsLeft;
            Utils::yield();
        } else {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, DOZE, isMet);
        }
    }
}

void Task::wait() const {
    waitUntil([this] { return isFinished(); }, NEVER);
    rethrowIfSet(ownException);
}

bool Task::waitFor(const std::int64_t milliseconds) const {
    if (milliseconds <= 0) {
        return isFinished();
    }
    waitUntil([this] { return isFinished(); }, deadlineIn(milliseconds));
    // Read first: a task that fails just after the look at its exception must not pass for a success.
    const bool finished = isFinished();
    rethrowIfSet(ownException);
    return finished;
}

bool Task::waitTillStarted(const std::int64_t milliseconds) const {
    if (milliseconds > 0) {
        waitUntil([this] { return started.load(); }, deadlineIn(milliseconds));
    }
    return started;
}

void Task::waitForAllSubtasks() const {
    waitUntil([this] { return pending <= 1; }, NEVER);
    rethrowIfSet(firstSubtaskException);
}

bool Task::cancel() {
    const std::lock_guard lock(mutex);
    cancelled = !started;
    return cancelled;
}

std::uint64_t Task::rootTaskId() const {
    const Task* root = this;
    while (root->parent) {
        root = root->parent.get();
    }
    return root->id;
}

void Task::yield() const {
    Scheduler::yieldToHigherTasksPriority();
}

int Task::getWorkerThreadIndex() const {
    return Scheduler::getWorkerThreadIndex().value();
}

void Task::storeException(std::exception_ptr exception) {
    const std::lock_guard lock(mutex);
    if (!ownException) {
        ownException = std::move(exception);
    }
}

bool Task::start() {
    const std::lock_guard lock(mutex);
    if (!cancelled) {
        started = true;
        changed.notify_all();
    }
    return !cancelled;
}

void Task::fail(const std::exception_ptr& exception) {
    storeException(exception);
    if (parent) {
        const std::lock_guard lock(parent->mutex);
        if (!parent->firstSubtaskException) {
            parent->firstSubtaskException = exception;
        }
    }
}

void Task::completeOne() {
    if (--pending > 0) {
        return;
    }
    if (parent) {
        parent->completeOne();
    }
    const std::lock_guard lock(mutex);
    changed.notify_all();
}

void Task::rethrowIfSet(const std::exception_ptr& slot) const {
    const std::lock_guard lock(mutex);
    if (slot) {
        std::rethrow_exception(slot);
    }
}

} // namespace Tamrix
