#include "tamrixlib/ui/taskbarprogress.h"

#include "tamrixlib/thread/locks.h"

#include <windows/shell.h>

#include <algorithm>
#include <cmath>

namespace Tamrix::Utils {

namespace {

// Any other state is the progress in steps.
constexpr int IDLE = -1;
constexpr int INDETERMINATE = -2;
constexpr int STEP_COUNT = 1000;

} // namespace

struct TaskbarProgress::Impl : Object {
    explicit Impl(const WindowHandle window) : window(window) {}

    void setState(const int newState) {
        const SimpleLock::Guard guard(lock);
        if (std::exchange(state, newState) == newState || !taskbar) {
            return;
        }
        if (state == IDLE || state == INDETERMINATE) {
            taskbar->SetProgressState(window, state == IDLE ? TBPF_NOPROGRESS : TBPF_INDETERMINATE);
        } else {
            taskbar->SetProgressState(window, TBPF_NORMAL);
            taskbar->SetProgressValue(window, std::max(state, 0), STEP_COUNT);
        }
    }

    int state = 0;
    SimpleLock lock;
    WindowHandle window;
    std::unique_ptr<ITaskbarList3> taskbar = CreateTaskbarList();
};

TaskbarProgress::TaskbarProgress(const WindowHandle window) : impl(new Impl(window)) {
    setIdle();
}

TaskbarProgress::TaskbarProgress(TaskbarProgress&&) noexcept = default;

TaskbarProgress::~TaskbarProgress() {
    if (impl) {
        setIdle();
    }
}

void TaskbarProgress::setIdle() {
    impl->setState(IDLE);
}

void TaskbarProgress::setIndeterminate() {
    impl->setState(INDETERMINATE);
}

void TaskbarProgress::setProgress(const float fraction) {
    // A quotient of zero passes by zero must not reach the conversion.
    impl->setState(std::isnan(fraction) ? 0 : static_cast<int>(std::clamp(fraction, -1.f, 1.f) * STEP_COUNT));
}

} // namespace Tamrix::Utils
