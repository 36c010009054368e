#pragma once

// Memory figures of this machine and this process, in bytes.

#include <windows/api.h>
#include <windows/types.h>

struct MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad; ///< The share of physical memory in use, in percent.
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile; ///< Physical memory and swap together.
    DWORDLONG ullAvailPageFile;
};

WINDOWS_API BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

struct PROCESS_MEMORY_COUNTERS {
    DWORD cb;
    SIZE_T PeakWorkingSetSize;
    SIZE_T WorkingSetSize;
    SIZE_T PagefileUsage; ///< The process's private memory, resident or swapped out.
    SIZE_T PeakPagefileUsage;
};

/// Answers only for the current process.
WINDOWS_API BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD size);

enum MEMORY_RESOURCE_NOTIFICATION_TYPE { LowMemoryResourceNotification };

/// An object that is signalled while physical memory is nearly used up.
WINDOWS_API HANDLE CreateMemoryResourceNotification(MEMORY_RESOURCE_NOTIFICATION_TYPE type);
