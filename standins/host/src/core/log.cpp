#include "standins/host/src/core/lasting.h"

#include <host/interface.h>
#include <host/log.h>

#include <deque>
#include <mutex>

using HostStandin::lasting;
using HostStandin::LogRecord;

namespace {

constexpr std::size_t RECORDS_KEPT = 10000;

struct Journal {
    // Recursive, so that the listener may itself cause an entry.
    std::recursive_mutex mutex;
    std::deque<LogRecord> records;
    std::function<void(const LogRecord&)> listener;
};

} // namespace

LogSys* Interface::Log() {
    return &lasting<LogSys>();
}

void LogSys::LogEntry(const DWORD type, const BOOL dialog, const MCHAR* title, const MCHAR* text) {
    const LogRecord record{type, dialog != FALSE, title, text};
    auto& journal = lasting<Journal>();
    const std::scoped_lock lock(journal.mutex);
    journal.records.push_back(record);
    if (journal.records.size() > RECORDS_KEPT) {
        journal.records.pop_front();
    }
    if (journal.listener) {
        journal.listener(record);
    }
}

std::vector<LogRecord> HostStandin::takeLog() {
    auto& journal = lasting<Journal>();
    const std::scoped_lock lock(journal.mutex);
    const std::deque<LogRecord> taken = std::exchange(journal.records, {});
    return {taken.begin(), taken.end()};
}

void HostStandin::setLogListener(std::function<void(const LogRecord&)> listener) {
    auto& journal = lasting<Journal>();
    const std::scoped_lock lock(journal.mutex);
    journal.listener = std::move(listener);
}
