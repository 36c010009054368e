#include "console.h"

#include "apps/shared/stopsignals.h"

#include <host/renderdriver.h>

#include <unistd.h>

#include <charconv>
#include <cstdio>

namespace TamrixHost {
namespace {

constexpr const char* CLEAR_LINE = "\r\x1b[K";
/// Without a terminal, a log would otherwise fill with a line for every pass of a fast render.
constexpr auto PROGRESS_LOG_INTERVAL = std::chrono::seconds(10);
/// How a renderer's log tells how many passes it made of a frame.
constexpr std::string_view PASSES_TEXT = "passes: ";

std::optional<long long> reportedPasses(const std::string& text) {
    const std::size_t at = text.rfind(PASSES_TEXT);
    long long count = 0;
    const char* first = text.data() + at + PASSES_TEXT.size();
    if (at == text.npos || std::from_chars(first, text.data() + text.size(), count).ec != std::errc()) {
        return std::nullopt;
    }
    return count;
}

} // namespace

Console::Console(const bool quiet) : isTerminal(isatty(STDERR_FILENO)), quiet(quiet) {
    TamrixPrograms::catchStopSignals();

    HostStandin::setLogListener([this](const HostStandin::LogRecord& record) { onLogEntry(record); });
    HostStandin::setDefaultProgress(this);
    RegisterNotification(onRenderEnd, this, NOTIFY_POST_RENDER);
}

Console::~Console() {
    UnRegisterNotification(onRenderEnd, this);
    HostStandin::setDefaultProgress(nullptr);
    HostStandin::setLogListener({});
}

const std::atomic<bool>& Console::interruption() {
    return TamrixPrograms::stopRequested();
}

int Console::stoppingSignal() {
    return TamrixPrograms::stoppingSignal();
}

void Console::report(const std::string& line) {
    const std::lock_guard lock(mutex);
    showProgress({});
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Console::inform(const std::string& line) {
    if (!quiet) {
        report(line);
    }
}

void Console::startFrame(const int number) {
    const std::lock_guard lock(mutex);
    frame = number;
    passes.reset();
    lastLogged.reset();
}

std::optional<long long> Console::passesOfFrame() const {
    const std::lock_guard lock(mutex);
    return passes;
}

void Console::onLogEntry(const HostStandin::LogRecord& record) {
    if (record.type & SYSLOG_ERROR) {
        errorLogged = true;
    }
    if (record.type & (SYSLOG_ERROR | SYSLOG_WARN)) {
        report((record.type & SYSLOG_ERROR ? "error: " : "warning: ") + record.text.ToUTF8());
    } else if (record.type & (SYSLOG_INFO | SYSLOG_DEBUG)) {
        if (const std::optional<long long> count = reportedPasses(record.text.ToUTF8())) {
            const std::lock_guard lock(mutex);
            passes = passes.value_or(0) + *count;
        }
    }
}

void Console::SetTitle(const MCHAR* newTitle) {
    const std::lock_guard lock(mutex);
    title = MSTR(newTitle).ToUTF8();
}

int Console::Progress(const int done, const int total) {
    const std::lock_guard lock(mutex);
    const std::string share = total > 0 ? " " + std::to_string(std::clamp(100LL * done / total, 0LL, 100LL)) + "%" : "";
    const std::string line =
        "frame " + std::to_string(frame) + ": " + title + share + (interruption() ? " (stopping)" : "");
    if (!quiet && isTerminal) {
        showProgress(line);
    } else if (!quiet) {
        logProgress(line);
    }
    return interruption() ? RENDPROG_ABORT : RENDPROG_CONTINUE;
}

void Console::onRenderEnd(void* self, NotifyInfo*) {
    auto& console = *static_cast<Console*>(self);
    ++console.renderEnds;
    const std::lock_guard lock(console.mutex);
    console.showProgress({});
}

void Console::showProgress(const std::string& line) {
    if (isTerminal && line != progressLine) {
        std::fprintf(stderr, "%s%s", CLEAR_LINE, line.c_str());
        progressLine = line;
    }
}

void Console::logProgress(const std::string& line) {
    const Clock::time_point now = Clock::now();
    if (lastLogged && (lastLogged->first == title || now - lastLogged->second < PROGRESS_LOG_INTERVAL)) {
        return;
    }
    lastLogged.emplace(title, now);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace TamrixHost
