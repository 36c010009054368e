#include <windows/processes.h>

#include "standins/windows/src/kernel/deadline.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/process/commandline.h"
#include "standins/windows/src/process/pipe.h"

#include <windows/paths.h>
#include <windows/shell.h>
#include <windows/text.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

using namespace WindowsStandin;

namespace {

/// Children that nobody has a handle to. Each stays in the process table until it is collected.
void collectOrphans(const std::optional<pid_t> added = {}) {
    static std::mutex mutex;
    static std::vector<pid_t>& orphans = *new std::vector<pid_t>();
    const std::lock_guard lock(mutex);
    if (added) {
        orphans.push_back(*added);
    }
    std::erase_if(orphans, [](const pid_t orphan) { return waitpid(orphan, nullptr, WNOHANG) != 0; });
}

/// Holds its process by a descriptor, which unlike the id can never come to mean another one.
class ProcessObject : public KernelObject {
public:
    ProcessObject(const pid_t id, const bool startedIt)
        : id(id), startedIt(startedIt), descriptor(static_cast<int>(syscall(SYS_pidfd_open, id, 0))) {}

    ~ProcessObject() override {
        if (exists()) {
            close(descriptor);
        }
        if (startedIt) {
            collectOrphans(id);
        }
    }

    bool exists() const { return descriptor >= 0; }

    DWORD wait(const DWORD milliseconds) override {
        const Deadline deadline(milliseconds);
        pollfd request = {descriptor, POLLIN, 0};
        do {
            if (poll(&request, 1, static_cast<int>(std::min<DWORD>(deadline.remaining(), INT_MAX))) > 0) {
                return WAIT_OBJECT_0;
            }
        } while (deadline.remaining() > 0);
        return WAIT_TIMEOUT;
    }

    DWORD exitCode() {
        if (wait(0) == WAIT_TIMEOUT) {
            return STILL_ACTIVE;
        }
        if (wasTerminated) {
            return terminationCode;
        }
        constexpr int FIRST_SIGNAL_CODE = 128;
        siginfo_t end = {};
        if (waitid(P_PIDFD, descriptor, &end, WEXITED | WNOWAIT) != 0) {
            return 0;
        }
        return end.si_code == CLD_EXITED ? end.si_status : FIRST_SIGNAL_CODE + end.si_status;
    }

    bool terminate(const DWORD code) {
        if (wait(0) != WAIT_TIMEOUT || syscall(SYS_pidfd_send_signal, descriptor, SIGKILL, nullptr, 0) != 0) {
            return false;
        }
        terminationCode = code;
        wasTerminated = true;
        return wait(INFINITE) == WAIT_OBJECT_0;
    }

private:
    const pid_t id;
    const bool startedIt;
    const int descriptor;
    std::atomic<bool> wasTerminated = false;
    std::atomic<DWORD> terminationCode = 0;
};

/// What is done in the child before its program starts.
class ChildSetup {
public:
    ChildSetup() { posix_spawn_file_actions_init(&actions); }
    ChildSetup(const ChildSetup&) = delete;
    ChildSetup& operator=(const ChildSetup&) = delete;
    ~ChildSetup() { posix_spawn_file_actions_destroy(&actions); }

    /// A handle that cannot be inherited leaves the stream leading nowhere.
    void redirect(const int stream, const HANDLE handle) {
        if (const auto end = findObject<PipeEnd>(handle); end && end->inheritable) {
            posix_spawn_file_actions_adddup2(&actions, end->descriptor, stream);
        } else {
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
        }
    }

    void changeDirectory(const std::string& folder) { posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()); }

    /// Answers 0 or an `errno`.
    int spawn(const std::vector<std::u16string>& words, pid_t& child) {
        // A program with a folder in its name is found from here, not from the child's working directory.
        const bool isBareName = words.front().find_first_of(u"\\/") == std::u16string::npos;
        std::vector<std::string> texts = {isBareName ? toUtf8(words.front())
                                                     : std::filesystem::absolute(realPath(words.front())).string()};
        std::transform(words.begin() + 1, words.end(), std::back_inserter(texts), toUtf8);

        std::vector<char*> arguments;
        for (std::string& text : texts) {
            arguments.push_back(text.data());
        }
        arguments.push_back(nullptr);
        // Sockets and files of ours must not stay open in a child that outlives them.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        return posix_spawnp(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    }

private:
    posix_spawn_file_actions_t actions;
};

} // namespace

BOOL CreateProcessW(const LPCWSTR application, const LPCWSTR commandLine, SECURITY_ATTRIBUTES* /*processSecurity*/,
                    SECURITY_ATTRIBUTES* /*threadSecurity*/, const BOOL inheritHandles, DWORD /*flags*/,
                    const LPVOID environment, const LPCWSTR directory, const STARTUPINFOW* startup,
                    PROCESS_INFORMATION* information) {
    const std::vector<std::u16string> words = splitCommandLine(commandLine);
    if (application || environment || words.empty()) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    ChildSetup setup;
    if (startup->dwFlags & STARTF_USESTDHANDLES) {
        setup.redirect(STDIN_FILENO, inheritHandles ? startup->hStdInput : nullptr);
        setup.redirect(STDOUT_FILENO, inheritHandles ? startup->hStdOutput : nullptr);
        setup.redirect(STDERR_FILENO, inheritHandles ? startup->hStdError : nullptr);
    }
    if (directory) {
        setup.changeDirectory(realPath(directory));
    }

    collectOrphans();
    pid_t child = 0;
    if (const int error = setup.spawn(words, child)) {
        return fail(errorFromErrno(error));
    }
    const auto process = std::make_shared<ProcessObject>(child, true);
    if (!process->exists()) {
        const int error = errno;
        kill(child, SIGKILL);
        return fail(errorFromErrno(error));
    }
    // The first thread lives as long as its process.
    *information = {openHandle(process), openHandle(process), static_cast<DWORD>(child)};
    return TRUE;
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* request) {
    const std::u16string commandLine =
        u'"' + std::u16string(request->lpFile) + u"\" " + (request->lpParameters ? request->lpParameters : u"");
    const STARTUPINFOW startup;
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, commandLine.c_str(), nullptr, nullptr, FALSE, 0, nullptr, request->lpDirectory,
                        &startup, &started)) {
        return FALSE;
    }
    // That one only records.
    ShellExecuteW(nullptr, request->lpVerb, request->lpFile, request->lpParameters, request->lpDirectory,
                  request->nShow);
    CloseHandle(started.hThread);
    if (request->fMask & SEE_MASK_NOCLOSEPROCESS) {
        request->hProcess = started.hProcess;
    } else {
        CloseHandle(started.hProcess);
    }
    return TRUE;
}

HANDLE OpenProcess(DWORD /*access*/, BOOL /*inheritable*/, const DWORD processId) {
    auto process = std::make_shared<ProcessObject>(static_cast<pid_t>(processId), false);
    return process->exists() ? openHandle(std::move(process)) : fail<HANDLE>(ERROR_INVALID_PARAMETER);
}

BOOL GetExitCodeProcess(const HANDLE handle, DWORD* exitCode) {
    const auto process = findObject<ProcessObject>(handle);
    if (process) {
        *exitCode = process->exitCode();
    }
    return process != nullptr;
}

BOOL TerminateProcess(const HANDLE handle, const UINT exitCode) {
    const auto process = findObject<ProcessObject>(handle);
    return process && (process->terminate(exitCode) || fail(ERROR_ACCESS_DENIED));
}

void ExitProcess(const UINT exitCode) {
    // Other threads are still running, so static objects must stay as they are.
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exitCode));
}
