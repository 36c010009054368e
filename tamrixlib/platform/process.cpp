#include "tamrixlib/platform/process.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/platform/ownedhandle.h"

#include <windows/display.h>
#include <windows/processes.h>

namespace Tamrix {

namespace {

constexpr UINT KILLED_EXIT_CODE = 0xFFFFFFFF;
constexpr int UNKNOWN_EXIT_CODE = 1;

using Detail::OwnedHandle;

/// By the rules with which the child's C run-time takes the command line apart again.
String quoteArgument(const String& argument) {
    if (!argument.isEmpty() && argument.findFirstOf(u" \t\"") == String::nPos) {
        return argument;
    }
    String escaped;
    int backslashes = 0;
    for (const char16_t unit : argument) {
        if (unit == u'"') {
            escaped += String(u'\\', backslashes + 1);
        }
        escaped += unit;
        backslashes = unit == u'\\' ? backslashes + 1 : 0;
    }
    return (escaped + String(u'\\', backslashes)).quoted();
}

/// What both ways of starting a program need, in native form.
struct Launch {
    String executable;
    String arguments;
    Optional<String> folder;
    bool hasWindow = true;

    const char16_t* folderOrNull() const { return folder ? folder->cStr() : nullptr; }
    WORD showState() const { return hasWindow ? SW_SHOW : SW_SHOWMINNOACTIVE; }
    [[noreturn]] void fail() const { throw Exception(u"Can't start " + executable + u" as process."); }
};

OwnedHandle startElevated(const Launch& launch) {
    SHELLEXECUTEINFOW request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NO_CONSOLE;
    request.lpVerb = u"runas";
    request.lpFile = launch.executable.cStr();
    request.lpParameters = launch.arguments.cStr();
    request.lpDirectory = launch.folderOrNull();
    request.nShow = launch.showState();
    if (!ShellExecuteExW(&request)) {
        launch.fail();
    }
    return OwnedHandle::adopt(request.hProcess);
}

/// The pipe for the child's output may be null.
OwnedHandle startNormally(const Launch& launch, const HANDLE outputPipe) {
    STARTUPINFOW startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | (outputPipe ? STARTF_USESTDHANDLES : 0);
    startup.wShowWindow = launch.showState();
    startup.hStdOutput = startup.hStdError = outputPipe;

    const String commandLine = launch.executable.quoted() + u' ' + launch.arguments;
    const DWORD flags = NORMAL_PRIORITY_CLASS | (launch.hasWindow ? 0 : CREATE_NO_WINDOW);
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, commandLine.cStr(), nullptr, nullptr, outputPipe != nullptr, flags, nullptr,
                        launch.folderOrNull(), &startup, &started)) {
        launch.fail();
    }
    CloseHandle(started.hThread);
    return OwnedHandle::adopt(started.hProcess);
}

struct OutputCapture {
    OwnedHandle readEnd;
    Optional<String> text;

    /// Returns the child's end. The output ends only when every copy of that is closed, ours too.
    OwnedHandle open() {
        constexpr DWORD SMALLEST_BUFFER = 3;
        SECURITY_ATTRIBUTES inheritable = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE ours = nullptr;
        HANDLE theirs = nullptr;
        if (CreatePipe(&ours, &theirs, &inheritable, SMALLEST_BUFFER)) {
            SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
        }
        readEnd = OwnedHandle::adopt(ours);
        return OwnedHandle::adopt(theirs);
    }

    const String& read() {
        if (!text) {
            // Decoded as a whole, because a block can end inside a character.
            std::string bytes;
            char block[4095];
            for (DWORD count = 0; ReadFile(readEnd.get(), block, sizeof(block), &count, nullptr);) {
                bytes.append(block, count);
            }
            readEnd.reset();
            text = String::fromUtf8(bytes);
        }
        return *text;
    }
};

} // namespace

ScopedProcessHandle::~ScopedProcessHandle() {
    if (handle.native) {
        CloseHandle(handle.native);
    }
}

int getThisProcessPid() {
    return static_cast<int>(GetCurrentProcessId());
}

void exitProcess() {
    ExitProcess(0);
}

ScopedProcessHandle createProcessHandle(const int pid) {
    return ScopedProcessHandle({pid == 0 ? nullptr : OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(pid))});
}

bool isProcessRunning(const ProcessHandle process) {
    DWORD exitCode = 0;
    return process.native && GetExitCodeProcess(process.native, &exitCode) && exitCode == STILL_ACTIVE;
}

void killProcess(const ProcessHandle process) {
    if (isProcessRunning(process)) {
        TerminateProcess(process.native, 0);
    }
}

struct Process::State {
    /// Null once the exit code has been collected.
    OwnedHandle child;
    Flags<ProcessFlag> flags;
    Optional<OutputCapture> output;
};

Process::Process(const Io::Path& executable, const ArrayView<const String> arguments, const Flags<ProcessFlag> flags,
                 const Optional<Io::Path>& workingDirectory)
    : state(makeAuto<State>()) {
    Launch launch = {executable.nativeStr(), {}, {}, !flags.has(ProcessFlag::NO_WINDOW)};
    for (const String& argument : arguments) {
        launch.arguments << quoteArgument(argument) << u' ';
    }
    if (workingDirectory) {
        launch.folder = workingDirectory->nativeStr();
    }

    state->flags = flags;
    if (flags.has(ProcessFlag::ELEVATED)) {
        state->child = startElevated(launch);
    } else if (!flags.has(ProcessFlag::REDIRECT_STDOUT)) {
        state->child = startNormally(launch, nullptr);
    } else if (const OwnedHandle writeEnd = state->output.emplace().open()) {
        state->child = startNormally(launch, writeEnd.get());
    } else {
        launch.fail();
    }
}

Process::Process(Process&&) noexcept = default;

Process::~Process() {
    if (state && !state->flags.has(ProcessFlag::KEEP_RUNNING)) {
        kill();
    }
}

bool Process::isRunning() const {
    return state->child && WaitForSingleObject(state->child.get(), 0) == WAIT_TIMEOUT;
}

bool Process::kill() {
    return state->child && TerminateProcess(state->child.get(), KILLED_EXIT_CODE);
}

int Process::wait() {
    return waitFor(INFINITE).valueOr(UNKNOWN_EXIT_CODE);
}

Optional<int> Process::waitFor(const std::int64_t milliseconds) {
    // A child that fills a pipe which nobody reads would never end.
    if (state->output) {
        state->output->readEnd.reset();
    }
    if (!state->child || WaitForSingleObject(state->child.get(), static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0) {
        return {};
    }
    const OwnedHandle ended = std::move(state->child);
    DWORD exitCode = 0;
    return GetExitCodeProcess(ended.get(), &exitCode) ? static_cast<int>(exitCode) : UNKNOWN_EXIT_CODE;
}

Expected<String> Process::getStdOut() const {
    if (!state->output) {
        return makeUnexpected(u"Failed to get stdout from this process. Make sure you create the process with the "
                              u"stdout redirect flag.");
    }
    return state->output->read();
}

} // namespace Tamrix
