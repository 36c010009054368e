#include "tamrixlib/thread/mainthread.h"

#include "tamrixlib/thread/locks.h"
#include "tamrixlib/thread/thread.h"

#include <windows/modules.h>
#include <windows/window.h>

#include <deque>

namespace Tamrix {

namespace {

constexpr LPCWSTR WINDOW_CLASS = u"TamrixHiddenGlobalWindow";

const std::uint32_t MAIN_THREAD_ID = Utils::getThreadId();
const HINSTANCE APPLICATION = GetModuleHandleW(nullptr);

/// The two queues of functions for the main thread. The exclusive one never runs inside itself.
class Dispatcher {
public:
    static constexpr UINT RUN_EXCLUSIVE = 0x9239;
    static constexpr UINT RUN_NESTABLE = 0x923A;

    /// Answers the previous window.
    HWND setWindow(const HWND handle) {
        const SimpleLock::Guard guard(lock);
        // A message that was on its way to the previous window will not arrive.
        mustPostAgain = true;
        return std::exchange(window, handle);
    }

    bool queueNestable(const Function<void()>& function) {
        const SimpleLock::Guard guard(lock);
        nestable.push_back(function);
        return post(RUN_NESTABLE);
    }

    bool queueExclusive(const Function<void()>& function) {
        const SimpleLock::Guard guard(lock);
        exclusive.push_back(function);
        return exclusive.size() == 1 || mustPostAgain ? postExclusive() : true;
    }

    // The rest is for the main thread.

    bool isRunningExclusive() const { return runningExclusive; }

    void runNestable() { run(nestable); }

    void runExclusive() {
        // The pass further up the stack will run whatever this message announced. Posting it again instead would
        // keep a nested loop spinning, and would never let one end that runs until no message is left.
        if (std::exchange(runningExclusive, true)) {
            return;
        }
        try {
            run(exclusive);
        } catch (...) {
            runningExclusive = false;
            const SimpleLock::Guard guard(lock);
            postExclusive();
            throw;
        }
        runningExclusive = false;
    }

private:
    using Queue = std::deque<Function<void()>>;

    bool post(const UINT message) const { return window && PostMessageW(window, message, 0, 0); }

    bool postExclusive() {
        mustPostAgain = !post(RUN_EXCLUSIVE);
        return !mustPostAgain;
    }

    void run(Queue& queue) {
        while (const Optional<Function<void()>> function = takeFirst(queue)) {
            (*function)();
        }
    }

    Optional<Function<void()>> takeFirst(Queue& queue) {
        const SimpleLock::Guard guard(lock);
        if (queue.empty()) {
            return {};
        }
        Function<void()> first = std::move(queue.front());
        queue.pop_front();
        return first;
    }

    SimpleLock lock;
    Queue exclusive;
    Queue nestable;
    HWND window = nullptr;
    bool mustPostAgain = false;

    bool runningExclusive = false;
};

Dispatcher dispatcher;

LRESULT CALLBACK dispatchProcedure(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    switch (message) {
    case Dispatcher::RUN_EXCLUSIVE:
        dispatcher.runExclusive();
        return 0;
    case Dispatcher::RUN_NESTABLE:
        dispatcher.runNestable();
        return 0;
    case WM_TIMER:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

std::uint32_t Utils::getMainThreadId() {
    return MAIN_THREAD_ID;
}

bool Utils::isMainThread() {
    return getThreadId() == MAIN_THREAD_ID;
}

bool Utils::executeInMainThread(const Function<void()>& function, const Flags<ExecuteMainThread> flags) {
    const bool mayNest = flags.has(ExecuteMainThread::ALLOW_NESTING);
    if (isMainThread() && !flags.has(ExecuteMainThread::ALWAYS_QUEUE) &&
        (mayNest || !dispatcher.isRunningExclusive())) {
        function();
        return true;
    }
    return mayNest ? dispatcher.queueNestable(function) : dispatcher.queueExclusive(function);
}

void Utils::Detail::createHiddenGlobalWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = dispatchProcedure;
    windowClass.hInstance = APPLICATION;
    windowClass.lpszClassName = WINDOW_CLASS;
    RegisterClassW(&windowClass);
    dispatcher.setWindow(
        CreateWindowExW(0, WINDOW_CLASS, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, APPLICATION, nullptr));
}

void Utils::Detail::destroyHiddenGlobalWindow() {
    DestroyWindow(dispatcher.setWindow(nullptr));
    UnregisterClassW(WINDOW_CLASS, APPLICATION);
}

bool Lib::runSingleEventLoopIteration(bool) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

} // namespace Tamrix
