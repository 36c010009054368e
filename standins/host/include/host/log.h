#pragma once

#include <host/types.h>

#include <functional>

inline constexpr DWORD SYSLOG_ERROR = 0x1;
inline constexpr DWORD SYSLOG_WARN = 0x2;
inline constexpr DWORD SYSLOG_INFO = 0x4;
inline constexpr DWORD SYSLOG_DEBUG = 0x8;

inline constexpr BOOL NO_DIALOG = FALSE;
inline constexpr BOOL DISPLAY_DIALOG = TRUE;

/// The host's log. Any thread may write to it.
class HOST_API LogSys {
public:
    /// `title` may be null. The text is taken as it stands, not as a format.
    void LogEntry(DWORD type, BOOL dialog, const MCHAR* title, const MCHAR* text);
};

namespace HostStandin {

/// One entry of the host's log, as LogSys::LogEntry was given it.
struct LogRecord {
    DWORD type = 0;
    /// Whether the writer wanted it shown in a dialog.
    bool dialog = false;
    MSTR title;
    MSTR text;
};

/// The latest entries since start-up or the last call, oldest first.
HOST_API std::vector<LogRecord> takeLog();
/// The one function that gets each new entry at once, on the writer's thread, one at a time. Empty removes it.
HOST_API void setLogListener(std::function<void(const LogRecord&)> listener);

} // namespace HostStandin
