#include <windows/events.h>

#include "standins/windows/src/kernel/deadline.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/kernel/sharedfiles.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/paths.h>

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>

using namespace WindowsStandin;

namespace {

/// A named event's state is the content of a file, on which each process that has it open holds a shared lock.
/// The system drops that lock even when the process is killed, so an unlocked file is an event that has ended.
class Event final : public KernelObject {
public:
    Event(const bool manualReset, const bool signalled) : privateState{signalled, manualReset} {}

    ~Event() override {
        if (file < 0) {
            return;
        }
        const FolderLock lock(folder);
        if (flock(file, LOCK_EX | LOCK_NB) == 0) {
            unlink(path.c_str());
        }
        flock(file, LOCK_UN);
        if (state != &privateState) {
            munmap(state, sizeof(State));
        }
        close(file);
    }

    /// Answers `ERROR_SUCCESS` for a new event, `ERROR_ALREADY_EXISTS`, or the reason of a failure.
    DWORD share(const std::u16string_view name) {
        folder = tamrixHome() + "/events";
        path = folder + '/' + escapeName(name);
        const FolderLock lock(folder);
        file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0) {
            return errorFromErrno(errno);
        }
        const bool isNew = flock(file, LOCK_EX | LOCK_NB) == 0;
        if (flock(file, LOCK_SH) != 0 || (isNew && write(file, &privateState, sizeof(State)) != sizeof(State))) {
            return errorFromErrno(errno);
        }
        void* const mapped = mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (mapped == MAP_FAILED) {
            return errorFromErrno(errno);
        }
        state = static_cast<State*>(mapped);
        return isNew ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    }

    void set(const bool signalled) {
        state->signalled = signalled;
        if (signalled) {
            syscall(SYS_futex, &state->signalled, FUTEX_WAKE, INT_MAX);
        }
    }

    DWORD wait(const DWORD milliseconds) override {
        const Deadline deadline(milliseconds);
        while (!(state->manualReset ? state->signalled.load() : state->signalled.exchange(0))) {
            const std::chrono::milliseconds left(deadline.remaining());
            if (left.count() == 0) {
                return WAIT_TIMEOUT;
            }
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            const timespec limit{seconds.count(), std::chrono::nanoseconds(left - seconds).count()};
            syscall(SYS_futex, &state->signalled, FUTEX_WAIT, 0, &limit);
        }
        return WAIT_OBJECT_0;
    }

private:
    struct State {
        std::atomic<std::uint32_t> signalled;
        std::uint32_t manualReset;
    };

    State privateState;
    State* state = &privateState;
    std::string folder;
    std::string path;
    int file = -1;
};

BOOL setState(const HANDLE handle, const bool signalled) {
    const auto event = findObject<Event>(handle);
    if (event) {
        event->set(signalled);
    }
    return event != nullptr;
}

} // namespace

HANDLE CreateEventW(SECURITY_ATTRIBUTES* /*security*/, const BOOL manualReset, const BOOL signalled,
                    const LPCWSTR name) {
    const auto event = std::make_shared<Event>(manualReset, signalled);
    const DWORD outcome = textOrEmpty(name).empty() ? ERROR_SUCCESS : event->share(name);
    SetLastError(outcome);
    return outcome == ERROR_SUCCESS || outcome == ERROR_ALREADY_EXISTS ? openHandle(event) : nullptr;
}

BOOL SetEvent(const HANDLE event) {
    return setState(event, true);
}

BOOL ResetEvent(const HANDLE event) {
    return setState(event, false);
}
