#pragma once

// The host's scene and windows may be touched only by its main thread: the one that loaded this library.

#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/function.h"

namespace Tamrix {

namespace Utils {

TAMRIXLIB_API std::uint32_t getMainThreadId();
TAMRIXLIB_API bool isMainThread();

enum class ExecuteMainThread {
    /// Queue the function even when called on the main thread.
    ALWAYS_QUEUE = 1,
    /// The function may run inside another queued function, when that calls this or runs a message loop.
    ALLOW_NESTING = 2,
};

/// Runs a function on the main thread: at once if called there, unless that would be inside another queued function;
/// otherwise from the host's message loop, in the order of the calls. Functions handle their own errors.
/// False when the main thread cannot be told, as outside Lib::startup and Lib::shutdown; the function stays queued.
TAMRIXLIB_API bool executeInMainThread(const Function<void()>& function, Flags<ExecuteMainThread> flags = {});

namespace Detail {

/// The window through which queued functions reach the main thread.
TAMRIXLIB_API void createHiddenGlobalWindow();
TAMRIXLIB_API void destroyHiddenGlobalWindow();

} // namespace Detail

} // namespace Utils

namespace Lib {

/// Handles one of the calling thread's waiting messages; false when there is none. The argument has no effect.
TAMRIXLIB_API bool runSingleEventLoopIteration(bool = true);

} // namespace Lib

} // namespace Tamrix
