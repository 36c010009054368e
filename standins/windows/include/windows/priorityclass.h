#pragma once

// The priority of this process. It is recorded, not applied.

#include <windows/api.h>
#include <windows/processes.h>

inline constexpr DWORD BELOW_NORMAL_PRIORITY_CLASS = 0x4000;

/// Both answer 0 for another process.
WINDOWS_API BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
WINDOWS_API DWORD GetPriorityClass(HANDLE process);
