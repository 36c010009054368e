#pragma once

#include "tamrixlib/common/enumtable.h"
#include "tamrixlib/containers/sharedptr.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace Tamrix {

enum class TaskPriority { LOW = 0, BELOW_NORMAL = 1, NORMAL = 2, ABOVE_NORMAL = 3, HIGH = 4 };

inline constexpr auto TASK_PRIORITY_NAMES = makeEnumTable({
    {TaskPriority::LOW, u"Low"},
    {TaskPriority::BELOW_NORMAL, u"BelowNormal"},
    {TaskPriority::NORMAL, u"Normal"},
    {TaskPriority::ABOVE_NORMAL, u"AboveNormal"},
    {TaskPriority::HIGH, u"High"},
});

namespace Detail {
class Worker;
}

/// A unit of work for a Scheduler. It lives under a SharedPtr and is submitted once.
///
/// What a running task submits becomes its subtask, and it is finished only when those are. A worker thread that waits
/// for a task runs others meanwhile, provided that their priority is no lower than that of its own.
class TAMRIXLIB_API Task : public Polymorphic, public Noncopyable, public EnableSharedFromThis<Task> {
public:
    Task();
    ~Task() override;

    /// Does the work. May answer a task for the same worker to run next: a fresh one, or this one again.
    virtual SharedPtr<Task> run() = 0;

    /// Keeps a task that has not started from running; it still finishes. False when it is too late.
    bool cancel();

    bool isFinished() const { return pending == 0; }

    /// Rethrows what this task's own `run` threw, but nothing from its subtasks or continuations.
    void wait() const;

    /// As `wait`, but false when the time is up first. For 0 or less it only looks, and does not rethrow.
    bool waitFor(std::int64_t milliseconds) const;

    /// False when the time is up first, as it always is for a cancelled task.
    bool waitTillStarted(std::int64_t milliseconds) const;

    /// Ids count the tasks constructed in this process.
    std::uint64_t rootTaskId() const;

protected:
    bool isRoot() const { return !parent; }

    /// From inside `run`. Rethrows the first exception of a subtask.
    void waitForAllSubtasks() const;

    /// From inside `run`: lets all queued tasks of a higher priority go first.
    void yield() const;

    /// Throws Exception on a thread that is not a worker.
    int getWorkerThreadIndex() const;

    /// Gives the waits something to rethrow, unless they have it already.
    void storeException(std::exception_ptr exception);

private:
    friend class Detail::Worker;
    friend class Scheduler;

    /// False when the task was cancelled.
    bool start();
    void fail(const std::exception_ptr& exception);
    void completeOne();
    void rethrowIfSet(const std::exception_ptr& slot) const;

    template <typename TCondition>
    void waitUntil(const TCondition& isMet, std::chrono::steady_clock::time_point deadline) const;

    SharedPtr<Task> parent;
    /// Counts the task itself and its unfinished subtasks.
    std::atomic<int> pending = 1;
    TaskPriority priority = TaskPriority::NORMAL;
    const std::uint64_t id;

    /// Guards the writing of all that follows.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::exception_ptr ownException;
    std::exception_ptr firstSubtaskException;
    std::atomic<bool> started = false;
    bool cancelled = false;
};

} // namespace Tamrix
