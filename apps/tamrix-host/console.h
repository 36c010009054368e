#pragma once

#include <host/log.h>
#include <host/notify.h>
#include <host/render.h>

#include <atomic>
#include <mutex>

namespace TamrixHost {

/// Standard error while this lives: the log's warnings and errors and, on a terminal, a progress line.
/// It also turns the first Ctrl-C into a request to stop; the second ends the program.
class Console : public RendProgressCallback {
public:
    Console();
    Console(const Console&) = delete;
    ~Console() override;

    void report(const std::string& line);
    bool sawErrors() const { return errorLogged; }
    /// Set by Ctrl-C.
    static const std::atomic<bool>& interruption();

    void SetTitle(const MCHAR* newTitle) override;
    int Progress(int done, int total) override;

private:
    static void onRenderEnd(void* self, NotifyInfo*);
    void onLogEntry(const HostStandin::LogRecord& record);
    /// Replaces the progress line. The caller holds the mutex.
    void showProgress(const std::string& line);

    const bool isTerminal;
    std::mutex mutex;
    std::string title = "Rendering";
    std::string progressLine;
    std::atomic<bool> errorLogged = false;
};

} // namespace TamrixHost
