#include <host/interface.h>
#include <host/progress.h>

#include <atomic>
#include <mutex>

namespace {

std::mutex progressMutex;
HostStandin::ProgressRecord progress;
int cancelAt = -1;
std::atomic<bool> cancelRequested = false;

} // namespace

void Interface::ProgressStart(const MCHAR* const title, const BOOL showBar) {
    const std::lock_guard lock(progressMutex);
    progress.title = title ? MSTR(title) : MSTR();
    progress.running = true;
    progress.showsBar = showBar != FALSE;
    progress.percent = 0;
    ++progress.starts;
    cancelRequested = cancelAt == 0;
}

void Interface::ProgressUpdate(const int percent) {
    const std::lock_guard lock(progressMutex);
    progress.percent = percent;
    if (cancelAt >= 0 && percent >= cancelAt) {
        cancelRequested = true;
    }
}

void Interface::ProgressEnd() {
    const std::lock_guard lock(progressMutex);
    progress.running = false;
    cancelRequested = false;
}

BOOL Interface::GetCancel() const {
    return cancelRequested;
}

void Interface::SetCancel(const BOOL cancel) {
    cancelRequested = cancel != FALSE;
}

namespace HostStandin {

ProgressRecord progressRecord() {
    const std::lock_guard lock(progressMutex);
    return progress;
}

void cancelProgressAt(const int percent) {
    const std::lock_guard lock(progressMutex);
    cancelAt = percent;
}

} // namespace HostStandin
