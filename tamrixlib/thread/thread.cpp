#include "tamrixlib/thread/thread.h"

#include "tamrixlib/common/exception.h"

#include <windows/errors.h>
#include <windows/threads.h>

#include <pmmintrin.h>

#include <chrono>
#include <thread>

namespace Tamrix {

namespace {

using ThreadBody = Function<void()>;

DWORD runThread(void* const parameter) noexcept {
    const auto body = AutoPtr<ThreadBody>::adopt(static_cast<ThreadBody*>(parameter));
    (*body)();
    return 0;
}

KAFFINITY maskOfFirst(const int processors) {
    return processors < std::numeric_limits<KAFFINITY>::digits ? (KAFFINITY{1} << processors) - 1 : ~KAFFINITY{0};
}

} // namespace

void* Thread::start(const std::size_t stackSize, Function<void()> body) {
    // The new thread takes the body over, so nothing on this stack has to outlive the call.
    AutoPtr<ThreadBody> owned = makeAuto<ThreadBody>(std::move(body));
    const HANDLE thread = CreateThread(nullptr, stackSize, runThread, owned.get(), 0, nullptr);
    if (!thread) {
        throw Exception("Creation of Tamrix::Thread failed with error code " + toStr(GetLastError()) + ".");
    }
    static_cast<void>(owned.release());
    return thread;
}

Thread::Thread(Thread&& other) noexcept : native(std::exchange(other.native, nullptr)) {}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (isJoinable()) {
        std::terminate();
    }
    native = std::exchange(other.native, nullptr);
    return *this;
}

Thread::~Thread() {
    if (isJoinable()) {
        std::terminate();
    }
}

bool Thread::join(const Optional<std::int64_t>& timeoutMs) {
    const DWORD outcome = WaitForSingleObject(native, timeoutMs ? static_cast<DWORD>(*timeoutMs) : INFINITE);
    if (outcome != WAIT_TIMEOUT) {
        detach();
    }
    return outcome == WAIT_OBJECT_0;
}

void Thread::detach() {
    CloseHandle(std::exchange(native, nullptr));
}

int Utils::getLogicalProcessorCount() {
    static const int count = [] {
        int sum = 0;
        for (WORD group = 0; group < GetActiveProcessorGroupCount(); ++group) {
            sum += static_cast<int>(GetActiveProcessorCount(group));
        }
        return sum;
    }();
    return count;
}

void Utils::assignThreadsToProcessors(const Stack<ThreadHandle>& threads) {
    int next = 0;
    for (WORD group = 0; next < threads.size(); group = (group + 1) % GetActiveProcessorGroupCount()) {
        const auto processors = static_cast<int>(GetActiveProcessorCount(group));
        // The whole group, so that the system can still move a thread off a busy processor.
        const GROUP_AFFINITY affinity{maskOfFirst(processors), group, {}};
        for (int processor = 0; processor < processors && next < threads.size(); ++processor, ++next) {
            SetThreadGroupAffinity(threads[next].native, &affinity, nullptr);
            SetThreadIdealProcessor(threads[next].native, processor);
        }
    }
}

void Utils::setThreadName(const String& name) {
    SetThreadDescription(GetCurrentThread(), String::fromAscii(name.toAscii('_').cStr()).cStr());
}

void Utils::threadSetupFloats() {
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
}

std::uint32_t Utils::getThreadId() {
    return GetCurrentThreadId();
}

void Utils::sleep(const std::int64_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Utils::yield() {
    SwitchToThread();
}

} // namespace Tamrix
