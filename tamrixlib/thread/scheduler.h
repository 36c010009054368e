#pragma once

#include "tamrixlib/thread/task.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

enum class SchedulerWorkerThreadPriority { LOW = -2, BELOW_NORMAL = -1, NORMAL = 0, ABOVE_NORMAL = 1, HIGH = 2 };

inline constexpr auto SCHEDULER_WORKER_THREAD_PRIORITY_NAMES = makeEnumTable({
    {SchedulerWorkerThreadPriority::LOW, u"Low"},
    {SchedulerWorkerThreadPriority::BELOW_NORMAL, u"BelowNormal"},
    {SchedulerWorkerThreadPriority::NORMAL, u"Normal"},
    {SchedulerWorkerThreadPriority::ABOVE_NORMAL, u"AboveNormal"},
    {SchedulerWorkerThreadPriority::HIGH, u"High"},
});

namespace Detail {
struct WorkerPool;
}

/// Runs tasks on one worker thread per logical processor. Higher priorities go first; within one, a worker takes its
/// own newest task, else the oldest of another worker, else the oldest that came from outside.
class TAMRIXLIB_API Scheduler : public Noncopyable {
public:
    /// The threads are named by the name, an underscore and their index.
    explicit Scheduler(const String& name = u"_TAMRIX_Scheduler_WorkerThread",
                       SchedulerWorkerThreadPriority priority = SchedulerWorkerThreadPriority::NORMAL);
    Scheduler(Scheduler&&) = delete;

    /// Lets the running tasks return. Those still queued never run, so nobody may be waiting for them.
    ~Scheduler();

    /// The library's own scheduler. Throws Exception outside Lib::startup and Lib::shutdown.
    static Scheduler& highPriorityInstance();

    /// From inside a running task, makes a subtask of at least that task's priority, on that task's scheduler.
    void submit(const SharedPtr<Task>& task, TaskPriority priority = TaskPriority::NORMAL);

    /// Of the calling thread: null, empty and false unless it is a worker.
    static Scheduler* getWorkerThreadScheduler();
    static Optional<int> getWorkerThreadIndex();
    static bool isWorkerThread();

    /// From inside a running task: runs queued tasks of a higher priority until none is left.
    static void yieldToHigherTasksPriority();

    int maxParallelWorkerThreadsCount() const;

    /// How many of the workers may take tasks.
    int parallelWorkerThreadsCount() const;

    /// Waits until all workers are idle, so no task may call it. The count is clamped to what is possible.
    void setParallelWorkerThreadsCount(int count);
    void resetParallelWorkerThreadsCount();

    SchedulerWorkerThreadPriority workerThreadsPriority() const;
    void setWorkerThreadsPriority(SchedulerWorkerThreadPriority priority);

private:
    AutoPtr<Detail::WorkerPool> pool;
};

namespace Detail {

TAMRIXLIB_API void createGlobalScheduler();
TAMRIXLIB_API void destroyGlobalScheduler();

} // namespace Detail

} // namespace Tamrix
