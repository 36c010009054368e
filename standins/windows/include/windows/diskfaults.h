#pragma once

// For tests: disks that fail.

#include <windows/api.h>

namespace WindowsStandin {

enum class DiskFault {
    NONE,
    /// Files can be created, but no byte can be written to them.
    FULL,
    /// Files can be opened, but no byte can be read from them.
    UNREADABLE,
};

/// While it lives, the fault strikes every stream that came from `_wfdopen`.
class WINDOWS_API FailingDisk {
public:
    explicit FailingDisk(DiskFault fault);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    DiskFault previous;
};

} // namespace WindowsStandin
