#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <functional>

namespace Tamrix {

/// A native thread handle that is not owned.
struct ThreadHandle {
    void* native = nullptr;
};

/// Owns a thread, which must be joined or detached before the object goes or is assigned to: otherwise the process is
/// terminated.
class TAMRIXLIB_API Thread : public Noncopyable {
public:
    Thread() = default;

    /// Starts a thread that has its own copies of the callable and the arguments. Throws Exception when it cannot.
    template <typename TCallable, typename... TArgs>
    Thread(const std::size_t stackSize, TCallable&& callable, TArgs&&... args)
        : native(start(stackSize,
                       [callable = std::forward<TCallable>(callable), ... args = std::forward<TArgs>(args)]() mutable {
                           std::invoke(std::move(callable), std::move(args)...);
                       })) {}

    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread();

    /// Waits for the thread to end. When the time is up first, answers false and stays joinable.
    bool join(const Optional<std::int64_t>& timeoutMs = {});

    /// Lets the thread run on by itself.
    void detach();

    ThreadHandle handle() const { return {native}; }
    bool isJoinable() const { return native != nullptr; }

private:
    static void* start(std::size_t stackSize, Function<void()> body);

    void* native = nullptr;
};

namespace Utils {

/// Over all processor groups; counted once.
TAMRIXLIB_API int getLogicalProcessorCount();

/// Gives the threads one ideal processor each, group after group, starting over when the processors run out.
TAMRIXLIB_API void assignThreadsToProcessors(const Stack<ThreadHandle>& threads);

/// Names the calling thread for debuggers. What is not ASCII becomes '_'.
TAMRIXLIB_API void setThreadName(const String& name);

/// Makes the calling thread treat denormal numbers as zero, for they slow arithmetic down a hundredfold.
TAMRIXLIB_API void threadSetupFloats();

TAMRIXLIB_API std::uint32_t getThreadId();

/// Returns at once for 0 or less.
TAMRIXLIB_API void sleep(std::int64_t milliseconds);

/// Gives up the rest of the time slice.
TAMRIXLIB_API void yield();

} // namespace Utils

} // namespace Tamrix
