#include "tamrixlibwx/tamrixlibwx.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixlibwx/colorpicker/colorpicker.h"

#include <windows/toolkitstartup.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <atomic>
#include <memory>
#include <utility>

namespace Tamrix {

namespace {

class TamrixApp final : public wxApp {};

/// Another program's loop knows nothing of idle events, on which wxWidgets relies to delete closed windows.
class ProcessEventsTimer final : public wxTimer {
public:
    ProcessEventsTimer() { Start(INTERVAL_MS); }

private:
    static constexpr int INTERVAL_MS = 2000;

    void Notify() override { wxTheApp->ProcessIdle(); }
};

std::atomic<int> startupCount = 0;

/// Exists exactly while our application object does. No smart pointer: the toolkit may be gone before our statics are.
ProcessEventsTimer* processEventsTimer = nullptr;

/// Handlers stay with the toolkit, so a later start-up finds them there.
template <typename THandler>
void addImageHandler() {
    auto handler = std::make_unique<THandler>();
    if (!wxImage::FindHandler(handler->GetType())) {
        wxImage::AddHandler(handler.release());
    }
}

template <typename... THandlers>
void addImageHandlers() {
    (addImageHandler<THandlers>(), ...);
}

void startApplication(const LibWx::ApplicationType type) {
    wxLog::EnableLogging(false);
    SetToolkitApplication(std::make_unique<TamrixApp>());
    addImageHandlers<wxPNGHandler, wxJPEGHandler, wxICOHandler, wxBMPHandler, wxGIFHandler, wxTIFFHandler,
                     wxTGAHandler>();
    if (type != LibWx::BARE) {
        wxTheApp->CallOnInit();
    }
    processEventsTimer = new ProcessEventsTimer;
}

void stopApplication() {
    delete std::exchange(processEventsTimer, nullptr);
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    SetToolkitApplication(nullptr);
}

} // namespace

bool LibWx::startup(const ApplicationType type) {
    if (startupCount++ != 0) {
        return true;
    }
    TAMRIX_CHECK(type == STANDALONE || type == PLUGIN || type == BARE);
    Wx::ColorPicker::setGlobalStateAccessor(makeAuto<Wx::DefaultGlobalStateAccessor>());
    // A render node without a display renders all the same.
    if (StartToolkit()) {
        startApplication(type);
    }
    return true;
}

void LibWx::shutdown() {
    if (startupCount-- != 1) {
        return;
    }
    Wx::ColorPicker::setGlobalStateAccessor(nullptr);
    if (canShowWindows()) {
        stopApplication();
    }
}

bool LibWx::canShowWindows() {
    return processEventsTimer != nullptr;
}

int LibWx::runEventLoop() {
    TAMRIX_CHECK(canShowWindows());
    return wxTheApp->OnRun();
}

void LibWx::stopEventLoop() {
    if (canShowWindows()) {
        wxTheApp->ExitMainLoop();
    }
}

void LibWx::processWxWidgetsPendingEvents() {
    if (canShowWindows()) {
        wxTheApp->ProcessPendingEvents();
    }
}

void LibWx::processAllPendingEvents() {
    processWxWidgetsPendingEvents();
    while (Lib::runSingleEventLoopIteration(true)) {
    }
}

} // namespace Tamrix
