#include "tamrixlib/common/memoryreport.h"

#include "tamrixlib/containers/stringutils.h"

#include <windows/debug.h>
#include <windows/memory.h>
#include <windows/threads.h>

namespace Tamrix {

namespace {

MEMORYSTATUSEX getSystemStatus() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);
    return status;
}

PROCESS_MEMORY_COUNTERS getProcessCounters() {
    PROCESS_MEMORY_COUNTERS counters = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

/// The name and start of the function around the address. Without a symbol, the address itself is shown.
String describeFrame(const void* address) {
    const auto place = reinterpret_cast<DWORD64>(address);
    SYMBOL_INFO symbol = {};
    const bool isFound = SymFromAddr(GetCurrentProcess(), place, nullptr, &symbol);
    const String name = isFound && symbol.NameLen > 0 ? String::fromAscii(symbol.Name) : u"Unknown symbol";
    return name + u"  " + toHexStr(isFound ? symbol.Address : place, true);
}

} // namespace

std::uint64_t getPhysicalMemorySize() {
    return getSystemStatus().ullTotalPhys;
}

std::uint64_t getVirtualMemorySize() {
    return getSystemStatus().ullTotalPageFile;
}

std::uint64_t getSystemUsedVirtualMemory() {
    const MEMORYSTATUSEX status = getSystemStatus();
    return status.ullTotalPageFile - status.ullAvailPageFile;
}

std::uint64_t getProcessUsedVirtualMemory() {
    return getProcessCounters().PagefileUsage;
}

std::uint64_t getProcessPeakUsedVirtualMemory() {
    return getProcessCounters().PeakPagefileUsage;
}

String getFormattedMemoryStatistics(const String& processName) {
    const auto size = Str::getFormattedMemorySize;
    String report;
    report << size(getProcessUsedVirtualMemory()) << u" of virtualized* RAM used by " << processName << u"\n";
    report << size(getSystemUsedVirtualMemory()) << u" of virtualized* RAM used by all running applications\n";
    report << size(getPhysicalMemorySize()) << u" of physical RAM installed on system\n";
    report << size(getVirtualMemorySize()) << u" of virtualized* RAM provided by OS\n";
    report << u"\n* virtualized RAM means physical RAM + swap file on HDD/SSD\n";
    return report;
}

String getStackTrace() {
    constexpr int MAX_FRAMES = 8;
    SymInitialize(GetCurrentProcess(), nullptr, TRUE);
    void* frames[MAX_FRAMES];
    const int count = RtlCaptureStackBackTrace(0, MAX_FRAMES, frames, nullptr);

    // The first frame is this function.
    String trace;
    for (int i = 1; i < count; ++i) {
        trace << u' ' << count - 1 - i << u' ' << describeFrame(frames[i]) << u'\n';
    }
    return trace;
}

} // namespace Tamrix
