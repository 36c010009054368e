#include <windows/memory.h>

#include "standins/windows/src/kernel/deadline.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/machine/procfile.h"

#include <windows/kernelrecords.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace WindowsStandin;

namespace {

/// Memory is low when less than one part in this many is available.
constexpr DWORDLONG LOW_MEMORY_DIVISOR = 100;

std::atomic<std::optional<bool>> lowMemoryOverride;

bool isMemoryLow() {
    MEMORYSTATUSEX status{};
    GlobalMemoryStatusEx(&status);
    return lowMemoryOverride.load().value_or(status.ullAvailPhys < status.ullTotalPhys / LOW_MEMORY_DIVISOR);
}

class LowMemoryNotification final : public KernelObject {
public:
    DWORD wait(const DWORD milliseconds) override {
        constexpr DWORD POLL_MS = 100;
        for (const Deadline deadline(milliseconds); !isMemoryLow();) {
            if (deadline.remaining() == 0) {
                return WAIT_TIMEOUT;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(deadline.remaining(), POLL_MS)));
        }
        return WAIT_OBJECT_0;
    }
};

} // namespace

void WindowsStandin::overrideLowMemory(const std::optional<bool> low) {
    lowMemoryOverride = low;
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* const status) {
    const ProcFile report("/proc/meminfo");
    status->ullTotalPhys = report.bytes("MemTotal");
    status->ullAvailPhys = report.bytes("MemAvailable");
    status->ullTotalPageFile = status->ullTotalPhys + report.bytes("SwapTotal");
    status->ullAvailPageFile = status->ullAvailPhys + report.bytes("SwapFree");
    if (status->ullTotalPhys == 0) {
        return fail(ERROR_GEN_FAILURE);
    }
    status->dwMemoryLoad = static_cast<DWORD>(100 - 100 * status->ullAvailPhys / status->ullTotalPhys);
    return TRUE;
}

BOOL GetProcessMemoryInfo(const HANDLE process, PROCESS_MEMORY_COUNTERS* const counters, DWORD /*size*/) {
    if (process != GetCurrentProcess()) {
        return fail(ERROR_INVALID_HANDLE);
    }
    const ProcFile report("/proc/self/status");
    counters->cb = sizeof(*counters);
    counters->WorkingSetSize = report.bytes("VmRSS");
    counters->PeakWorkingSetSize = std::max(report.bytes("VmHWM"), counters->WorkingSetSize);
    counters->PagefileUsage = counters->WorkingSetSize - report.bytes("RssFile") + report.bytes("VmSwap");
    // Linux keeps no peak of the private memory; that of the resident memory is the nearest figure.
    counters->PeakPagefileUsage = std::max(counters->PeakWorkingSetSize, counters->PagefileUsage);
    return TRUE;
}

HANDLE CreateMemoryResourceNotification(MEMORY_RESOURCE_NOTIFICATION_TYPE /*type*/) {
    return openHandle(std::make_shared<LowMemoryNotification>());
}
