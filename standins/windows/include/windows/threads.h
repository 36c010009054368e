#pragma once

// Threads. Priorities and processor assignments are recorded, not applied.

#include <windows/api.h>
#include <windows/handles.h>
#include <windows/types.h>

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_MODE_BACKGROUND_BEGIN = 0x10000;
inline constexpr int THREAD_MODE_BACKGROUND_END = 0x20000;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);
using KAFFINITY = ULONG_PTR;

struct GROUP_AFFINITY {
    KAFFINITY Mask;
    WORD Group;
    WORD Reserved[3];
};

/// Starts a thread at once; no creation flag is supported. Its handle is signalled when it has ended.
WINDOWS_API HANDLE CreateThread(SECURITY_ATTRIBUTES* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE routine,
                                LPVOID parameter, DWORD flags, DWORD* threadId);

/// A constant that stands for the calling thread; it need not be closed.
inline HANDLE GetCurrentThread() {
    return reinterpret_cast<HANDLE>(INT_PTR{-2});
}
WINDOWS_API DWORD GetCurrentThreadId();

/// Names a thread for debuggers.
WINDOWS_API HRESULT SetThreadDescription(HANDLE thread, LPCWSTR description);
WINDOWS_API BOOL SetThreadPriority(HANDLE thread, int priority);
WINDOWS_API BOOL SetThreadGroupAffinity(HANDLE thread, const GROUP_AFFINITY* affinity, GROUP_AFFINITY* previous);
/// Answers the previous ideal processor, or all bits set on failure.
WINDOWS_API DWORD SetThreadIdealProcessor(HANDLE thread, DWORD processor);

WINDOWS_API BOOL SwitchToThread();

/// The processors that this process may run on, in groups of at most 64.
WINDOWS_API WORD GetActiveProcessorGroupCount();
WINDOWS_API DWORD GetActiveProcessorCount(WORD group);
