#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/utility/optional.h"

#include <engine/logger.h>

#include <mutex>
#include <set>

class RendProgressCallback;

namespace Tamrix {

namespace Io {
class Path;
class TextOutputStream;
} // namespace Io

/// What the user wants of the running render.
enum class StopRequest { NONE = 0, ABORT = 1, STOP = 2 };

/// Writes messages to the plug-in's log file and to the host's log, from any thread.
class MaxLogger : public Abstract::Logger {
public:
    /// Does without the file when it cannot be written.
    explicit MaxLogger(const Io::Path& logFile);
    ~MaxLogger() override;

    void log(const LogRecord& record) override;
    void log(const LogLevel level, const String& text) { log(LogRecord{level, text}); }

    /// Leaves out a report that has been logged since `forgetReports`.
    void logReport(LogLevel level, int code, const String& text);
    void forgetReports();

    // The host's progress display, for the main thread only.

    void setProgressCallback(RendProgressCallback* callback);
    /// Without a fraction, the end is not known.
    void showProgress(const String& title, Optional<float> fraction);
    /// What the user answered to the progress shown so far.
    StopRequest getStopRequest() const { return stopRequest; }

private:
    void write(LogLevel level, const String& title, const String& text);

    std::mutex mutex;
    AutoPtr<Io::TextOutputStream> file;
    std::set<std::pair<int, String>> loggedReports;

    RendProgressCallback* progress = nullptr;
    String progressTitle;
    StopRequest stopRequest = StopRequest::NONE;
};

} // namespace Tamrix
