#pragma once

// What tests can read back from, and dictate to, the kernel's stand-in.

#include <windows/api.h>
#include <windows/threads.h>

#include <optional>
#include <string>
#include <vector>

namespace WindowsStandin {

/// What was set for a thread, kept so that tests can read it back.
struct ThreadRecord {
    std::u16string name;
    int priority = THREAD_PRIORITY_NORMAL;
    bool background = false;
    GROUP_AFFINITY affinity{};
    DWORD idealProcessor = 0;
};

/// What has been set for a thread; empty when the handle is not a thread's.
WINDOWS_API std::optional<ThreadRecord> threadRecord(HANDLE thread);

/// How many threads made by `CreateThread` have not yet ended.
WINDOWS_API int runningThreadCount();

/// Hands over the latest texts given to `OutputDebugStringW`, oldest first, and forgets them.
WINDOWS_API std::vector<std::u16string> takeDebugOutput();

/// Dictates whether memory counts as low; empty goes back to the machine's true state.
WINDOWS_API void overrideLowMemory(std::optional<bool> low);

} // namespace WindowsStandin
