#pragma once

// The inside of the scheduler, shared with the tasks that wait on it.

#include "tamrixlib/thread/scheduler.h"
#include "tamrixlib/thread/thread.h"

#include <array>
#include <deque>

namespace Tamrix::Detail {

inline constexpr int PRIORITY_COUNT = static_cast<int>(TaskPriority::HIGH) + 1;
inline constexpr std::size_t CACHE_LINE = 64;

class TaskQueue {
public:
    void push(const SharedPtr<Task>& task);

    /// Both are empty when the queue is.
    SharedPtr<Task> takeNewest();
    SharedPtr<Task> takeOldest();

private:
    std::mutex mutex;
    std::deque<SharedPtr<Task>> tasks;
};

/// One queue for each priority.
using TaskQueues = std::array<TaskQueue, PRIORITY_COUNT>;

/// The state of one worker thread. Other threads touch only its queues.
class alignas(CACHE_LINE) Worker : public Object {
public:
    Worker(WorkerPool& pool, const int index) : pool(pool), index(index) {}

    /// The calling thread's; null unless it is a worker.
    static Worker* ofThisThread();

    /// The thread's whole life.
    void serve(const String& poolName);

    /// Queues a subtask of the running task.
    void submit(const SharedPtr<Task>& task, TaskPriority priority);

    /// Runs a queued task of at least that priority, with its continuations; false when there is none.
    bool runOne(int lowestPriority);

    /// That of the running task.
    int priority() const;

    WorkerPool& pool;
    const int index;

private:
    SharedPtr<Task> take(int priority);
    void runCurrent();

    TaskQueues queues;
    SharedPtr<Task> current;
};

struct WorkerPool : Object {
    explicit WorkerPool(Scheduler& scheduler);

    ~WorkerPool() { stop(); }

    /// Returns once every worker has set itself up and fallen asleep.
    void startThreads(const String& name);

    /// Lets the running tasks return and joins the threads.
    void stop();

    void enqueue(TaskQueues& queues, const SharedPtr<Task>& task, TaskPriority priority);

    /// Puts a worker to sleep until it may take a task; false when it is to end.
    bool awaitWork(int workerIndex);

    std::unique_lock<std::mutex> lockWhenAllAsleep();

    Scheduler& scheduler;
    Stack<AutoPtr<Worker>> workers;
    Stack<Thread> threads;
    std::atomic<SchedulerWorkerThreadPriority> threadPriority = SchedulerWorkerThreadPriority::NORMAL;

    /// For the tasks that come from other threads than the workers.
    TaskQueues globalQueues;

    /// These follow the queues with a short delay, during which they can even be negative.
    alignas(CACHE_LINE) std::array<std::atomic<std::int64_t>, PRIORITY_COUNT> queuedByPriority{};
    std::atomic<std::int64_t> queued = 0;

    /// Guards the writing of all that follows.
    alignas(CACHE_LINE) std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable workerIdle;
    int activeWorkers = 0;
    std::atomic<int> parallelWorkers;
    std::atomic<bool> stopping = false;
};

} // namespace Tamrix::Detail
