#include "tamrixlib/thread/worker.h"

#include <windows/threads.h>

#include <algorithm>

namespace Tamrix::Detail {

namespace {

constexpr std::size_t WORKER_STACK_SIZE = 8 << 20;

thread_local Worker* workerOfThisThread = nullptr;

} // namespace

void TaskQueue::push(const SharedPtr<Task>& task) {
    const std::lock_guard lock(mutex);
    tasks.push_back(task);
}

SharedPtr<Task> TaskQueue::takeNewest() {
    const std::lock_guard lock(mutex);
    SharedPtr<Task> task;
    if (!tasks.empty()) {
        task.swap(tasks.back());
        tasks.pop_back();
    }
    return task;
}

SharedPtr<Task> TaskQueue::takeOldest() {
    const std::lock_guard lock(mutex);
    SharedPtr<Task> task;
    if (!tasks.empty()) {
        task.swap(tasks.front());
        tasks.pop_front();
    }
    return task;
}

Worker* Worker::ofThisThread() {
    return workerOfThisThread;
}

void Worker::serve(const String& poolName) {
    Utils::setThreadName(poolName + "_" + toStr(index));
    Utils::threadSetupFloats();
    // Background mode also lowers the priority of the thread's disk and memory use, and that stays.
    SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_BEGIN);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    workerOfThisThread = this;

    while (pool.awaitWork(index)) {
        while (!pool.stopping && pool.queued > 0) {
            if (!runOne(static_cast<int>(TaskPriority::LOW))) {
                Utils::yield();
            }
        }
    }
}

int Worker::priority() const {
    return static_cast<int>(current ? current->priority : TaskPriority::LOW);
}

void Worker::submit(const SharedPtr<Task>& task, const TaskPriority wanted) {
    task->priority = std::max(wanted, static_cast<TaskPriority>(priority()));
    // Between two tasks, a task's destructor may still submit one.
    if (!current) {
        pool.enqueue(queues, task, task->priority);
        return;
    }
    task->parent = current;
    ++current->pending;
    try {
        pool.enqueue(queues, task, task->priority);
    } catch (...) {
        --current->pending;
        throw;
    }
}

SharedPtr<Task> Worker::take(const int priority) {
    SharedPtr<Task> task = queues[priority].takeNewest();
    const int count = pool.parallelWorkers;
    for (int step = 1; !task && step < count; ++step) {
        task = pool.workers[(index + step) % count]->queues[priority].takeOldest();
    }
    return task ? task : pool.globalQueues[priority].takeOldest();
}

bool Worker::runOne(const int lowestPriority) {
    for (int priority = PRIORITY_COUNT - 1; priority >= lowestPriority; --priority) {
        SharedPtr<Task> task = pool.queuedByPriority[priority] > 0 ? take(priority) : nullptr;
        if (task) {
            --pool.queuedByPriority[priority];
            --pool.queued;
            current.swap(task);
            runCurrent();
            current.swap(task);
            return true;
        }
    }
    return false;
}

void Worker::runCurrent() {
    std::exception_ptr failure;
    try {
        while (const SharedPtr<Task> next = current->start() ? current->run() : nullptr) {
            // A continuation inherits its predecessor's own share of the pending count.
            if (next != current) {
                next->parent = current;
                next->priority = current->priority;
                current = next;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        current->fail(std::exchange(failure, nullptr));
    }
    current->completeOne();
}

WorkerPool::WorkerPool(Scheduler& scheduler)
    : scheduler(scheduler), parallelWorkers(Utils::getLogicalProcessorCount()) {
    for (int index = 0; index < parallelWorkers; ++index) {
        workers.push(makeAuto<Worker>(*this, index));
    }
    activeWorkers = workers.size();
}

void WorkerPool::stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
        workAvailable.notify_all();
    }
    for (Thread& thread : threads) {
        thread.join();
    }
    threads.clear();
}

void WorkerPool::startThreads(const String& name) {
    // Growing the list later could throw with a running thread in hand.
    threads.reserve(workers.size());
    Stack<ThreadHandle> handles;
    for (const AutoPtr<Worker>& worker : workers) {
        handles.push(threads.emplace(WORKER_STACK_SIZE, &Worker::serve, worker.get(), name).handle());
    }
    Utils::assignThreadsToProcessors(handles);
    lockWhenAllAsleep();
}

void WorkerPool::enqueue(TaskQueues& queues, const SharedPtr<Task>& task, const TaskPriority priority) {
    queues[static_cast<int>(priority)].push(task);
    ++queuedByPriority[static_cast<int>(priority)];
    // No worker falls asleep while the count is positive.
    if (++queued == 1) {
        const std::lock_guard lock(mutex);
        workAvailable.notify_all();
    }
}

bool WorkerPool::awaitWork(const int workerIndex) {
    std::unique_lock lock(mutex);
    if (--activeWorkers == 0) {
        workerIdle.notify_all();
    }
    workAvailable.wait(lock, [&] { return stopping || (queued > 0 && workerIndex < parallelWorkers); });
    ++activeWorkers;
    return !stopping;
}

std::unique_lock<std::mutex> WorkerPool::lockWhenAllAsleep() {
    std::unique_lock lock(mutex);
    workerIdle.wait(lock, [this] { return activeWorkers == 0; });
    return lock;
}

} // namespace Tamrix::Detail
