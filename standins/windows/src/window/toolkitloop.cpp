#include "standins/windows/src/window/toolkitloop.h"

#include <windows/toolkitstartup.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/timer.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

namespace WindowsStandin {

namespace {

/// Delivers the main thread's messages while a loop of the toolkit runs, and lets our own loop step the toolkit's.
///
/// It either listens for arrivals or rests for a moment. Resting between batches leaves room for the toolkit's less
/// urgent work, painting above all, however busy the queue is. It also rests during a batch, because GLib does not
/// re-enter a source: should a message open a modal dialog, the timer carries on in the nested loop.
class ToolkitLoop final : private wxEventLoopSourceHandler, private wxTimer {
public:
    explicit ToolkitLoop(MessageQueue& queue) : queue(queue) { listenOrRest(); }

    MessageQueue& queue;

    bool hasEvent() {
        listenOrRest();
        return loop.Pending() || wxTheApp->HasPendingEvents();
    }

    bool handleEvent() {
        if (!hasEvent()) {
            processIdle();
            return false;
        }
        wxTheApp->ProcessPendingEvents();
        if (loop.Pending()) {
            step(READY_EVENT_LIMIT_MS);
        }
        return true;
    }

    bool sleep(const DWORD milliseconds) { return hasEvent() || step(std::min(milliseconds, LONGEST_SLEEP_MS)); }

private:
    static constexpr int REST_MS = 1;
    /// Not 0, for a time limit that is already over would take precedence over painting.
    static constexpr DWORD READY_EVENT_LIMIT_MS = 10;
    static constexpr DWORD LONGEST_SLEEP_MS = 60'000;

    void OnReadWaiting() override { deliver(); }
    void OnWriteWaiting() override { deliver(); }
    void OnExceptionWaiting() override { deliver(); }
    void Notify() override { deliver(); }

    void rest() {
        source.reset();
        StartOnce(REST_MS);
    }

    void listenOrRest() {
        queue.acknowledgeArrivals();
        if (queue.backlog() > 0) {
            rest();
            return;
        }
        if (!source) {
            source.reset(wxEventLoopBase::AddSourceForFD(queue.arrivalDescriptor(), this, wxEVENT_SOURCE_INPUT));
        }
        if (const DWORD untilTick = queue.timeToNextTick(); untilTick == INFINITE) {
            Stop();
        } else {
            StartOnce(std::max(static_cast<int>(untilTick), REST_MS));
        }
    }

    void deliver() {
        rest();
        // Our own loop takes its messages itself. If it does not return in time, a nested loop has begun.
        if (std::exchange(stepping, false)) {
            return;
        }
        for (std::size_t batch = queue.backlog(); batch > 0; --batch) {
            dispatchNext();
        }
        listenOrRest();
    }

    /// No exception may unwind through GLib.
    void dispatchNext() noexcept {
        try {
            if (const std::optional<MSG> message = queue.next({.takesQuit = false}, true)) {
                DispatchMessageW(&*message);
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Exception from a window procedure: %s\n", error.what());
        } catch (...) {
            std::fputs("Exception from a window procedure\n", stderr);
        }
    }

    bool step(const DWORD milliseconds) {
        constexpr int TIMED_OUT = -1;
        stepping = true;
        const int outcome = loop.DispatchTimeout(milliseconds);
        stepping = false;
        return outcome != TIMED_OUT;
    }

    void processIdle() {
        if (!std::exchange(idling, true)) {
            wxTheApp->ProcessIdle();
            idling = false;
        }
    }

    wxGUIEventLoop loop;
    std::unique_ptr<wxEventLoopSource> source;
    bool stepping = false;
    bool idling = false;
};

// These last until the process ends: GTK cannot be started a second time.
std::atomic<ToolkitLoop*> toolkitLoop = nullptr;
wxApp* ownApplication = nullptr;
wxApp* givenApplication = nullptr;

/// The toolkit's own report is a modal dialog, which would stall a render that nobody watches.
void reportAssertion(const wxString& file, const int line, const wxString& /*function*/, const wxString& condition,
                     const wxString& message) {
    std::fputs(wxString::Format("%s(%d): check \"%s\" failed. %s\n", file, line, condition, message).utf8_str(),
               stderr);
}

bool startOnce() {
    wxSetAssertHandler(reportAssertion);
    // Nothing here draws with OpenGL, and probing for it loads a whole graphics driver.
    setenv("GDK_GL", "disable", 0);
#ifdef __SANITIZE_ADDRESS__
    // The toolkit is never shut down. Once its static lists are destroyed, all that it still holds looks leaked.
    std::atexit(__lsan_do_leak_check);
#endif
    if (!wxApp::GetInstance()) {
        wxApp::SetInstance(new wxApp);
    }
    if (!wxInitialize()) {
        return false;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // Only the main thread may do this, and any thread may open the first socket.
    wxSocketBase::Initialize();
    ownApplication = wxTheApp;
    ownApplication->SetExitOnFrameDelete(false);
    toolkitLoop = new ToolkitLoop(*MessageQueue::current());
    return true;
}

} // namespace

MessageQueue* toolkitQueue() {
    ToolkitLoop* const loop = toolkitLoop;
    return loop ? &loop->queue : nullptr;
}

bool hasToolkitEvent() {
    return toolkitLoop.load()->hasEvent();
}

bool handleToolkitEvent() {
    return toolkitLoop.load()->handleEvent();
}

bool sleepInToolkit(const DWORD milliseconds) {
    return toolkitLoop.load()->sleep(milliseconds);
}

} // namespace WindowsStandin

using namespace WindowsStandin;

bool StartToolkit() {
    static const bool started = startOnce();
    return started;
}

void SetToolkitApplication(std::unique_ptr<wxApp> application) {
    if (!toolkitLoop) {
        return;
    }
    // Each application keeps its own lists of queued events and its own idle source, so the leaving one is emptied.
    wxApp* const leaving = givenApplication ? givenApplication : ownApplication;
    wxApp::SetInstance(leaving);
    leaving->ProcessPendingEvents();
    leaving->EventsPending();

    delete std::exchange(givenApplication, application.release());
    wxApp::SetInstance(givenApplication ? givenApplication : ownApplication);
    wxTheApp->WakeUpIdle();
}
