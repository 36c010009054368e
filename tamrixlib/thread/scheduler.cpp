#include "tamrixlib/thread/scheduler.h"

#include "tamrixlib/thread/worker.h"
#include "tamrixlib/utility/debugprint.h"

#include <windows/threads.h>

#include <algorithm>

namespace Tamrix {

using Detail::Worker;

namespace {

AutoPtr<Scheduler> globalScheduler;

int toNative(const SchedulerWorkerThreadPriority priority) {
    switch (priority) {
    case SchedulerWorkerThreadPriority::LOW:
        return THREAD_PRIORITY_IDLE;
    case SchedulerWorkerThreadPriority::BELOW_NORMAL:
        return THREAD_PRIORITY_BELOW_NORMAL;
    case SchedulerWorkerThreadPriority::NORMAL:
        return THREAD_PRIORITY_NORMAL;
    case SchedulerWorkerThreadPriority::ABOVE_NORMAL:
        return THREAD_PRIORITY_ABOVE_NORMAL;
    case SchedulerWorkerThreadPriority::HIGH:
        return THREAD_PRIORITY_HIGHEST;
    }
    TAMRIX_STOP();
}

} // namespace

Scheduler::Scheduler(const String& name, const SchedulerWorkerThreadPriority priority) {
    const Detail::FunctionElapsedTime elapsed("Tamrix::Scheduler::Scheduler");
    pool = makeAuto<Detail::WorkerPool>(*this);
    pool->startThreads(name);
    setWorkerThreadsPriority(priority);
}

// A running task may still use the scheduler, so the threads must end while it is whole.
Scheduler::~Scheduler() {
    pool->stop();
}

Scheduler& Scheduler::highPriorityInstance() {
    TAMRIX_CHECK(globalScheduler != nullptr);
    return *globalScheduler;
}

void Scheduler::submit(const SharedPtr<Task>& task, const TaskPriority priority) {
    TAMRIX_CHECK(priority >= TaskPriority::LOW && priority <= TaskPriority::HIGH);
    if (Worker* const worker = Worker::ofThisThread()) {
        worker->submit(task, priority);
    } else {
        task->priority = priority;
        pool->enqueue(pool->globalQueues, task, priority);
    }
}

Scheduler* Scheduler::getWorkerThreadScheduler() {
    const Worker* const worker = Worker::ofThisThread();
    return worker ? &worker->pool.scheduler : nullptr;
}

Optional<int> Scheduler::getWorkerThreadIndex() {
    const Worker* const worker = Worker::ofThisThread();
    return worker ? Optional<int>(worker->index) : std::nullopt;
}

bool Scheduler::isWorkerThread() {
    return Worker::ofThisThread() != nullptr;
}

void Scheduler::yieldToHigherTasksPriority() {
    Worker* const worker = Worker::ofThisThread();
    while (worker && worker->runOne(worker->priority() + 1)) {
    }
}

int Scheduler::maxParallelWorkerThreadsCount() const {
    return pool->workers.size();
}

int Scheduler::parallelWorkerThreadsCount() const {
    return pool->parallelWorkers;
}

void Scheduler::setParallelWorkerThreadsCount(const int count) {
    const int possible = std::clamp(count, 1, maxParallelWorkerThreadsCount());
    if (possible != pool->parallelWorkers) {
        const std::unique_lock lock = pool->lockWhenAllAsleep();
        pool->parallelWorkers = possible;
    }
}

void Scheduler::resetParallelWorkerThreadsCount() {
    setParallelWorkerThreadsCount(maxParallelWorkerThreadsCount());
}

SchedulerWorkerThreadPriority Scheduler::workerThreadsPriority() const {
    return pool->threadPriority;
}

void Scheduler::setWorkerThreadsPriority(const SchedulerWorkerThreadPriority priority) {
    if (priority == pool->threadPriority) {
        return;
    }
    const Detail::FunctionElapsedTime elapsed("Tamrix::Scheduler::setWorkerThreadsPriority");
    const int native = toNative(priority);
    for (const Thread& thread : pool->threads) {
        SetThreadPriority(thread.handle().native, native);
    }
    pool->threadPriority = priority;
}

void Detail::createGlobalScheduler() {
    globalScheduler = makeAuto<Scheduler>(u"_TAMRIX_Global_Scheduler_WorkerThread");
}

void Detail::destroyGlobalScheduler() {
    globalScheduler.reset();
}

} // namespace Tamrix
