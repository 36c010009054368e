#include "tamrixmax/core/maxlogger.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/textstream.h"
#include "tamrixmax/core/environment.h"

#include <engine/statistics.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/render.h>
#include <windows/processes.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Tamrix {
namespace {

struct LevelInfo {
    DWORD hostType;
    const char16_t* label;
};

LevelInfo describe(const LogLevel level) {
    switch (level) {
    case LogLevel::ERROR:
        return {SYSLOG_ERROR, u"Error: "};
    case LogLevel::WARNING:
        return {SYSLOG_WARN, u"Warning: "};
    case LogLevel::INFO:
        return {SYSLOG_INFO, u""};
    default:
        return {SYSLOG_DEBUG, u""};
    }
}

/// In the order of RenderPhase.
constexpr const char16_t* PHASE_TITLES[] = {
    u"Parsing the scene",
    u"Computing displacement",
    u"Preparing geometry",
    u"Preparing lights",
    u"Computing secondary GI",
    u"Computing primary GI",
    u"Rendering",
    u"Denoising",
    u"Cleaning up",
};

constexpr int PROGRESS_STEPS = 1000;

/// Renders on one machine share the file: each opens it only for as long as it appends a line, and waits a little
/// while another one does.
void appendToLog(const Io::Path& logFile, const String& line) {
    constexpr int ATTEMPTS = 20;
    constexpr std::chrono::milliseconds PAUSE(5);
    for (int attempt = 1;; ++attempt) {
        try {
            Flags<Io::TextOutputStream::Open> flags = Io::TextOutputStream::Open::APPEND;
            flags.set(Io::TextOutputStream::Open::WRITE_BOM, Io::fileIsEmptyOrNonExistent(logFile));
            Io::TextOutputStream file(logFile, Io::TextEncoding::UTF8, flags);
            file.write(line);
            file.close();
            return;
        } catch (const Exception&) {
            if (attempt == ATTEMPTS) {
                throw;
            }
            std::this_thread::sleep_for(PAUSE);
        }
    }
}

} // namespace

// A file that has grown past `rolloverSize` takes the place of the one earlier file, with ".old" after its name.
MaxLogger::MaxLogger(const Io::Path& logFile, const int64_t rolloverSize) {
    try {
        if (Io::fileSize(logFile) > rolloverSize) {
            Io::moveFile(logFile, Io::Path(logFile.nativeStr() + u".old"), Io::CopyFile::OVERWRITE);
        }
        const String now = Str::getTimestamp({TimestampFormat::DATE, TimestampFormat::TIME});
        appendToLog(logFile, u"---- " + now + u" Process " + toStr(GetCurrentProcessId()) + u" ----\n");
        file = logFile;
    } catch (const Exception& error) {
        log(LogLevel::INFO, error.getMessage());
    }
}

MaxLogger::~MaxLogger() = default;

void MaxLogger::log(const LogRecord& record) {
    const LevelInfo level = describe(record.level);
    GetCOREInterface()->Log()->LogEntry(level.hostType, NO_DIALOG, u"Tamrix", record.text.cStr());

    const std::lock_guard lock(mutex);
    // An interactive render would fill the disk with its chatter.
    if (!file || record.level == LogLevel::INTERACTIVE) {
        return;
    }
    try {
        const String now = Str::getTimestamp({TimestampFormat::DATE, TimestampFormat::TIME});
        appendToLog(*file, now + u' ' + level.label + record.text + u'\n');
    } catch (const Exception&) {
        file = {};
    }
}

void MaxLogger::logReport(const LogLevel level, const int code, const String& text) {
    {
        const std::lock_guard lock(mutex);
        if (!loggedReports.emplace(code, text).second && MaxEnvironment::get().isRenderRunning()) {
            return;
        }
    }
    log(level, u"[" + toStr(code) + u"] " + text);
}

void MaxLogger::forgetReports() {
    const std::lock_guard lock(mutex);
    loggedReports.clear();
}

void MaxLogger::setProgressCallback(RendProgressCallback* callback) {
    progress = callback;
    stopRequest = StopRequest::NONE;
}

void MaxLogger::showProgress(const Statistics& statistics) {
    if (!progress) {
        return;
    }
    const RenderState state = statistics.getRenderState();
    const bool hasPicture = state.phase >= RenderPhase::RENDERING;
    String title = PHASE_TITLES[int(state.phase)];
    if (state.phase == RenderPhase::RENDERING) {
        // The pass under way, until the render has reached its limit: then the last pass is the one that is done.
        const std::int64_t done = statistics.getCounter(StatCounter::PASSES);
        title += u" pass " + toStr(state.progress < 1.f ? done + 1 : std::max<std::int64_t>(done, 1));
    }
    progress->SetTitle(title.cStr());

    const int total = state.progress > 0.f ? PROGRESS_STEPS : 0;
    if (progress->Progress(int(state.progress * PROGRESS_STEPS), total) == RENDPROG_ABORT &&
        stopRequest == StopRequest::NONE) {
        stopRequest = hasPicture ? StopRequest::STOP : StopRequest::ABORT;
    }
}

} // namespace Tamrix
