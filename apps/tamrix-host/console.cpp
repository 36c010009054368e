#include "console.h"

#include <host/renderdriver.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace TamrixHost {
namespace {

constexpr const char* CLEAR_LINE = "\r\x1b[K";

std::atomic<bool> interrupted = false;

void onInterrupt(int) {
    interrupted = true;
}

} // namespace

Console::Console() : isTerminal(isatty(STDERR_FILENO)) {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);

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
    return interrupted;
}

void Console::report(const std::string& line) {
    const std::lock_guard lock(mutex);
    showProgress({});
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Console::onLogEntry(const HostStandin::LogRecord& record) {
    if (record.type & SYSLOG_ERROR) {
        errorLogged = true;
    }
    if (record.type & (SYSLOG_ERROR | SYSLOG_WARN)) {
        report((record.type & SYSLOG_ERROR ? "error: " : "warning: ") + record.text.ToUTF8());
    }
}

void Console::SetTitle(const MCHAR* newTitle) {
    const std::lock_guard lock(mutex);
    title = MSTR(newTitle).ToUTF8();
}

int Console::Progress(const int done, const int total) {
    const std::lock_guard lock(mutex);
    const std::string share = total > 0 ? " " + std::to_string(std::clamp(100LL * done / total, 0LL, 100LL)) + "%" : "";
    showProgress(title + share + (interrupted ? " (stopping)" : ""));
    return interrupted ? RENDPROG_ABORT : RENDPROG_CONTINUE;
}

void Console::onRenderEnd(void* self, NotifyInfo*) {
    auto& console = *static_cast<Console*>(self);
    const std::lock_guard lock(console.mutex);
    console.showProgress({});
}

void Console::showProgress(const std::string& line) {
    if (isTerminal && line != progressLine) {
        std::fprintf(stderr, "%s%s", CLEAR_LINE, line.c_str());
        progressLine = line;
    }
}

} // namespace TamrixHost
