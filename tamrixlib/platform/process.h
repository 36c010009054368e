#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

/// A native process handle that somebody else owns. Null is no process.
struct ProcessHandle {
    void* native = nullptr;
};

/// Closes its handle; the process is left alone.
class TAMRIXLIB_API ScopedProcessHandle : public Noncopyable {
public:
    explicit ScopedProcessHandle(const ProcessHandle owned = {}) : handle(owned) {}
    ScopedProcessHandle(ScopedProcessHandle&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~ScopedProcessHandle();

    ScopedProcessHandle& operator=(ScopedProcessHandle other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }

    operator ProcessHandle() const { return handle; }

private:
    ProcessHandle handle;
};

TAMRIXLIB_API int getThisProcessPid();

/// Ends this process at once, with exit code 0.
[[noreturn]] TAMRIXLIB_API void exitProcess();

/// Null when there is no such process.
TAMRIXLIB_API ScopedProcessHandle createProcessHandle(int pid);

TAMRIXLIB_API bool isProcessRunning(ProcessHandle process);

/// With exit code 0.
TAMRIXLIB_API void killProcess(ProcessHandle process);

enum class ProcessFlag {
    /// Asks the user for administrator rights. The output cannot be captured then.
    ELEVATED = 1,
    /// The child outlives its Process.
    KEEP_RUNNING = 2,
    /// Captures standard output and standard error together.
    REDIRECT_STDOUT = 4,
    NO_WINDOW = 8,
};

/// A child program, which ends with this object. For one thread at a time.
class TAMRIXLIB_API Process : public Noncopyable {
public:
    /// Each argument reaches the child exactly as given. Throws when the child cannot be started.
    Process(const Io::Path& executable, ArrayView<const String> arguments, Flags<ProcessFlag> flags = {},
            const Optional<Io::Path>& workingDirectory = {});
    Process(Process&&) noexcept;
    ~Process();

    bool isRunning() const;
    bool kill();

    /// The exit code; 1 once it has been collected. Output that was not fetched before is lost.
    int wait();
    /// Like wait, but empty when the time runs out or the code has been collected.
    Optional<int> waitFor(std::int64_t milliseconds);

    /// The first call blocks until the child closes its output, normally by ending.
    Expected<String> getStdOut() const;

private:
    struct State;
    AutoPtr<State> state;
};

} // namespace Tamrix
