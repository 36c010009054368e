#pragma once

#include "tamrixlib/containers/string.h"

namespace Tamrix {

/// Bytes of physical memory installed.
TAMRIXLIB_API std::uint64_t getPhysicalMemorySize();

/// The system's commit limit: physical memory plus page files.
TAMRIXLIB_API std::uint64_t getVirtualMemorySize();

/// Memory committed by all processes.
TAMRIXLIB_API std::uint64_t getSystemUsedVirtualMemory();

/// Private memory committed by this process.
TAMRIXLIB_API std::uint64_t getProcessUsedVirtualMemory();
TAMRIXLIB_API std::uint64_t getProcessPeakUsedVirtualMemory();

/// The figures above as six lines for the user.
TAMRIXLIB_API String getFormattedMemoryStatistics(const String& processName);

/// The innermost callers on this thread, a line each.
TAMRIXLIB_API String getStackTrace();

} // namespace Tamrix
