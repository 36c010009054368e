#pragma once

#include <host/log.h>
#include <host/notify.h>
#include <host/render.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

namespace TamrixHost {

/// Standard error while this lives: the log's warnings and errors, progress, and what the program has done.
/// It also turns the first SIGINT, SIGTERM or SIGHUP into a request to stop; the second ends the program.
class Console : public RendProgressCallback {
public:
    /// Quiet leaves only the warnings and errors.
    explicit Console(bool quiet);
    Console(const Console&) = delete;
    ~Console() override;

    /// A warning or an error: always shown.
    void report(const std::string& line);
    /// Unless the console is quiet.
    void inform(const std::string& line);
    bool sawErrors() const { return errorLogged; }
    /// Set by the first of the stopping signals.
    static const std::atomic<bool>& interruption();
    /// Its number, or 0.
    static int stoppingSignal();

    /// Progress lines from here on are about this frame.
    void startFrame(int frame);
    /// The passes that the renderer says it has done since startFrame, if it said so.
    std::optional<long long> passesOfFrame() const;
    /// How many renders have ended so far.
    int rendersEnded() const { return renderEnds; }

    void SetTitle(const MCHAR* newTitle) override;
    int Progress(int done, int total) override;

private:
    using Clock = std::chrono::steady_clock;

    static void onRenderEnd(void* self, NotifyInfo*);
    void onLogEntry(const HostStandin::LogRecord& record);
    /// Replaces the progress line on a terminal. The caller holds the mutex.
    void showProgress(const std::string& line);
    /// Elsewhere a line of its own, at most once a pass and once in a while. The caller holds the mutex.
    void logProgress(const std::string& line);

    const bool isTerminal;
    const bool quiet;
    mutable std::mutex mutex;
    std::string title = "Rendering";
    std::string progressLine;
    std::atomic<bool> errorLogged = false;
    std::atomic<int> renderEnds = 0;
    int frame = 0;
    std::optional<long long> passes;
    /// The title of the last progress line without a terminal, and when it came.
    std::optional<std::pair<std::string, Clock::time_point>> lastLogged;
};

} // namespace TamrixHost
