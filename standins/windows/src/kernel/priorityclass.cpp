#include "standins/windows/src/kernel/failure.h"

#include <windows/priorityclass.h>

#include <atomic>

namespace {

std::atomic<DWORD> ownPriorityClass = NORMAL_PRIORITY_CLASS;

} // namespace

BOOL SetPriorityClass(const HANDLE process, const DWORD priorityClass) {
    if (process != GetCurrentProcess()) {
        return WindowsStandin::fail(ERROR_INVALID_HANDLE);
    }
    ownPriorityClass = priorityClass;
    return TRUE;
}

DWORD GetPriorityClass(const HANDLE process) {
    return process == GetCurrentProcess() ? ownPriorityClass.load() : WindowsStandin::fail(ERROR_INVALID_HANDLE);
}
