#include <windows/messages.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/window/toolkitloop.h"
#include "standins/windows/src/window/windowtable.h"

#include <windows/handles.h>

#include <algorithm>

using namespace WindowsStandin;

namespace {

/// After this many messages in a row the toolkit has a turn, so that a queue that refills itself cannot starve it.
constexpr int MESSAGES_PER_TURN = 16;

/// How often kernel objects are looked at during a wait for messages.
constexpr DWORD OBJECT_POLL_MS = 2;

/// Main thread only.
int messagesSinceTurn = 0;

bool runsToolkit(const MessageQueue& queue) {
    return toolkitQueue() == &queue;
}

/// The queue that serves a window, or the calling thread's for null. Null, with the last error set, for a dead window.
std::shared_ptr<MessageQueue> queueOf(const HWND handle) {
    if (!handle) {
        return MessageQueue::current();
    }
    const std::shared_ptr<Window> window = findWindow(handle);
    return window ? window->queue : nullptr;
}

/// A toolkit event is reported as `WM_NULL`.
std::optional<MSG> takeInTurn(MessageQueue& queue) {
    if (messagesSinceTurn < MESSAGES_PER_TURN) {
        if (const std::optional<MSG> message = queue.next({}, true)) {
            ++messagesSinceTurn;
            return message;
        }
    }
    messagesSinceTurn = 0;
    return handleToolkitEvent() ? MSG{} : queue.next({}, true);
}

std::optional<MSG> findMessage(const MessageFilter& filter, const bool remove) {
    MessageQueue& queue = *MessageQueue::current();
    if (!filter.admitsAll() || !runsToolkit(queue)) {
        return queue.next(filter, remove);
    }
    if (remove) {
        return takeInTurn(queue);
    }
    const std::optional<MSG> message = queue.next(filter, false);
    return !message && hasToolkitEvent() ? MSG{} : message;
}

/// True when there is a message or the toolkit has handled an event; false may come before the time is up.
bool awaitMessage(const DWORD milliseconds) {
    MessageQueue& queue = *MessageQueue::current();
    if (queue.backlog() > 0 || queue.isQuitRequested()) {
        return true;
    }
    if (runsToolkit(queue)) {
        return sleepInToolkit(milliseconds);
    }
    queue.sleep(milliseconds);
    return queue.backlog() > 0;
}

} // namespace

LRESULT SendMessageW(const HWND handle, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    LRESULT result = 0;
    if (const std::shared_ptr<Window> window = findWindow(handle)) {
        window->queue->call([&] {
            // It may have been destroyed while the call waited.
            if (IsWindow(handle)) {
                result = window->procedure.load()(handle, message, wParam, lParam);
            }
        });
    }
    return result;
}

BOOL PostMessageW(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    const std::shared_ptr<MessageQueue> queue = queueOf(window);
    return queue && queue->post({window, message, wParam, lParam}) ? TRUE : fail(ERROR_INVALID_WINDOW_HANDLE);
}

void PostQuitMessage(const int exitCode) {
    MessageQueue::current()->requestQuit(exitCode);
}

BOOL PeekMessageW(MSG* const message, const HWND window, const UINT first, const UINT last, const UINT removal) {
    const std::optional<MSG> found = findMessage({window, first, last}, removal & PM_REMOVE);
    if (found) {
        *message = *found;
    }
    return found.has_value();
}

BOOL GetMessageW(MSG* const message, const HWND window, const UINT first, const UINT last) {
    while (!PeekMessageW(message, window, first, last, PM_REMOVE)) {
        if (!MessageFilter{window, first, last}.admitsAll()) {
            MessageQueue::current()->sleep(INFINITE);
        } else if (awaitMessage(INFINITE) && !PeekMessageW(message, nullptr, 0, 0, PM_NOREMOVE)) {
            // What the toolkit has just handled may be what the caller's loop is waiting for.
            *message = MSG{};
            break;
        }
    }
    return message->message != WM_QUIT;
}

BOOL WaitMessage() {
    return MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT) != WAIT_FAILED;
}

DWORD MsgWaitForMultipleObjects(const DWORD count, const HANDLE* const handles, const BOOL waitForAll,
                                const DWORD milliseconds, DWORD /*wakeMask*/) {
    if (waitForAll) {
        return fail(ERROR_NOT_SUPPORTED, WAIT_FAILED);
    }
    const Deadline deadline(milliseconds);
    do {
        const DWORD state = count > 0 ? WaitForMultipleObjects(count, handles, FALSE, 0) : WAIT_TIMEOUT;
        if (state != WAIT_TIMEOUT) {
            return state;
        }
        if (awaitMessage(std::min(deadline.remaining(), count > 0 ? OBJECT_POLL_MS : INFINITE))) {
            return WAIT_OBJECT_0 + count;
        }
    } while (deadline.remaining() > 0);
    return WAIT_TIMEOUT;
}

BOOL TranslateMessage(const MSG* const message) {
    return message->message >= WM_KEYDOWN && message->message <= WM_KEYLAST;
}

LRESULT DispatchMessageW(const MSG* const message) {
    if (message->message == WM_TIMER && message->lParam) {
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    return message->hwnd ? SendMessageW(message->hwnd, message->message, message->wParam, message->lParam) : 0;
}

UINT_PTR SetTimer(const HWND window, const UINT_PTR id, const UINT milliseconds, const TIMERPROC procedure) {
    const std::shared_ptr<MessageQueue> queue = queueOf(window);
    // A window's timer may have the id 0, which must not look like a failure.
    return queue ? std::max<UINT_PTR>(queue->setTimer(window, id, milliseconds, procedure), 1) : 0;
}

BOOL KillTimer(const HWND window, const UINT_PTR id) {
    const std::shared_ptr<MessageQueue> queue = queueOf(window);
    return queue && queue->killTimer(window, id);
}

DWORD GetTickCount() {
    const auto uptime = Clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count());
}
