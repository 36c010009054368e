#include <windows/threads.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/kernelrecords.h>
#include <windows/text.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

using namespace WindowsStandin;

namespace {

/// What the platform reserves for a stack, however little is asked for.
constexpr SIZE_T SMALLEST_STACK = 1 << 20;
constexpr std::size_t LONGEST_LINUX_THREAD_NAME = 15;
constexpr DWORD PROCESSORS_PER_GROUP = 64;

std::atomic<int> runningThreads = 0;

class ThreadObject final : public KernelObject {
public:
    ~ThreadObject() override {
        if (joinable) {
            pthread_detach(native);
        }
    }

    DWORD wait(const DWORD milliseconds) override {
        std::unique_lock lock(mutex);
        const auto hasEnded = [this] { return ended; };
        if (milliseconds == INFINITE) {
            changed.wait(lock, hasEnded);
        } else if (!changed.wait_for(lock, std::chrono::milliseconds(milliseconds), hasEnded)) {
            return WAIT_TIMEOUT;
        }
        // The thread's own variables are destroyed after its routine has returned, and may still use the record.
        if (std::exchange(joinable, false)) {
            lock.unlock();
            pthread_join(native, nullptr);
        }
        return WAIT_OBJECT_0;
    }

    std::mutex mutex;
    std::condition_variable changed;
    pthread_t native{};
    DWORD id = 0;
    bool joinable = false;
    bool ended = false;
    ThreadRecord record;
};

thread_local std::shared_ptr<ThreadObject> currentThread;

struct ThreadStart {
    std::shared_ptr<ThreadObject> thread;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

void* runThread(void* const argument) {
    const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    currentThread = start->thread;
    ThreadObject& thread = *currentThread;
    {
        const std::lock_guard lock(thread.mutex);
        thread.id = GetCurrentThreadId();
        thread.changed.notify_all();
    }
    start->routine(start->parameter);

    --runningThreads;
    const std::lock_guard lock(thread.mutex);
    thread.ended = true;
    thread.changed.notify_all();
    return nullptr;
}

std::shared_ptr<ThreadObject> findThread(const HANDLE handle) {
    if (handle != GetCurrentThread()) {
        return findObject<ThreadObject>(handle);
    }
    if (!currentThread) {
        currentThread = std::make_shared<ThreadObject>();
        currentThread->native = pthread_self();
    }
    return currentThread;
}

/// Runs a function on a thread's object, locked; false when the handle is not a thread's.
template <class Function>
bool withThread(const HANDLE handle, const Function& function) {
    const std::shared_ptr<ThreadObject> thread = findThread(handle);
    if (thread) {
        const std::lock_guard lock(thread->mutex);
        function(*thread);
    }
    return thread != nullptr;
}

DWORD processorCount() {
    cpu_set_t allowed;
    const bool known = sched_getaffinity(getpid(), sizeof(allowed), &allowed) == 0;
    return known ? CPU_COUNT(&allowed) : std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

HANDLE CreateThread(SECURITY_ATTRIBUTES* /*security*/, const SIZE_T stackSize, const LPTHREAD_START_ROUTINE routine,
                    const LPVOID parameter, const DWORD flags, DWORD* const threadId) {
    if (flags != 0) {
        return fail<HANDLE>(ERROR_NOT_SUPPORTED);
    }
    const auto thread = std::make_shared<ThreadObject>();
    auto start = std::make_unique<ThreadStart>(thread, routine, parameter);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::max(stackSize, SMALLEST_STACK));
    std::unique_lock lock(thread->mutex);
    const int error = pthread_create(&thread->native, &attributes, runThread, start.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        return fail<HANDLE>(errorFromErrno(error));
    }
    start.release();
    thread->joinable = true;
    ++runningThreads;

    if (threadId) {
        thread->changed.wait(lock, [&] { return thread->id != 0; });
        *threadId = thread->id;
    }
    return openHandle(thread);
}

DWORD GetCurrentThreadId() {
    thread_local const auto id = static_cast<DWORD>(gettid());
    return id;
}

HRESULT SetThreadDescription(const HANDLE thread, const LPCWSTR description) {
    const bool found = withThread(thread, [&](ThreadObject& object) {
        object.record.name = textOrEmpty(description);
        if (!object.ended) {
            // Where the name must be cut, its end tells the threads of a pool apart.
            const std::string name = toUtf8(object.record.name);
            pthread_setname_np(object.native,
                               name.c_str() + name.size() - std::min(name.size(), LONGEST_LINUX_THREAD_NAME));
        }
    });
    return found ? S_OK : E_INVALIDARG;
}

BOOL SetThreadPriority(const HANDLE thread, const int priority) {
    return withThread(thread, [&](ThreadObject& object) {
        if (priority == THREAD_MODE_BACKGROUND_BEGIN || priority == THREAD_MODE_BACKGROUND_END) {
            object.record.background = priority == THREAD_MODE_BACKGROUND_BEGIN;
        } else {
            object.record.priority = priority;
        }
    });
}

BOOL SetThreadGroupAffinity(const HANDLE thread, const GROUP_AFFINITY* const affinity, GROUP_AFFINITY* const previous) {
    return withThread(thread, [&](ThreadObject& object) {
        const GROUP_AFFINITY before = std::exchange(object.record.affinity, *affinity);
        if (previous) {
            *previous = before;
        }
    });
}

DWORD SetThreadIdealProcessor(const HANDLE thread, const DWORD processor) {
    DWORD previous = ~DWORD{0};
    withThread(thread,
               [&](ThreadObject& object) { previous = std::exchange(object.record.idealProcessor, processor); });
    return previous;
}

BOOL SwitchToThread() {
    return sched_yield() == 0;
}

WORD GetActiveProcessorGroupCount() {
    return static_cast<WORD>((processorCount() + PROCESSORS_PER_GROUP - 1) / PROCESSORS_PER_GROUP);
}

DWORD GetActiveProcessorCount(const WORD group) {
    const DWORD total = processorCount();
    const DWORD before = group * PROCESSORS_PER_GROUP;
    return before < total ? std::min(total - before, PROCESSORS_PER_GROUP) : fail<DWORD>(ERROR_INVALID_PARAMETER);
}

std::optional<ThreadRecord> WindowsStandin::threadRecord(const HANDLE thread) {
    std::optional<ThreadRecord> record;
    withThread(thread, [&](const ThreadObject& object) { record = object.record; });
    return record;
}

int WindowsStandin::runningThreadCount() {
    return runningThreads;
}
