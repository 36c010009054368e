#pragma once

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/optional.h"

#include <engine/logger.h>

#include <mutex>
#include <set>

class RendProgressCallback;

namespace Tamrix {

class Statistics;

/// What the user wants of the running render.
enum class StopRequest { NONE = 0, ABORT = 1, STOP = 2 };

/// Writes messages to the plug-in's log file and to the host's log, from any thread.
class MaxLogger : public Abstract::Logger {
public:
    /// A file that has grown past this many bytes is kept as the one earlier file when the next logger opens it.
    static constexpr int64_t ROLLOVER_SIZE = int64_t{10} << 20;

    /// Appends to the file, after a line that marks the start, and lets other processes append to it meanwhile. Does
    /// without the file when it cannot be written.
    explicit MaxLogger(const Io::Path& logFile, int64_t rolloverSize = ROLLOVER_SIZE);
    ~MaxLogger() override;

    void log(const LogRecord& record) override;
    void log(const LogLevel level, const String& text) { log(LogRecord{level, text}); }

    /// While a render runs, it leaves out a report that has been logged since `forgetReports`.
    void logReport(LogLevel level, int code, const String& text);
    void forgetReports();

    // The host's progress display, for the main thread only.

    void setProgressCallback(RendProgressCallback* callback);
    void showProgress(const Statistics& statistics);
    /// What the user has answered. Cancelling before there is a picture to keep is an abort.
    StopRequest getStopRequest() const { return stopRequest; }

private:
    std::mutex mutex;
    Optional<Io::Path> file;
    std::set<std::pair<int, String>> loggedReports;

    RendProgressCallback* progress = nullptr;
    StopRequest stopRequest = StopRequest::NONE;
};

} // namespace Tamrix
