#pragma once

// Whole files by their native paths, for the stand-ins of other vendors' plug-ins too. Failures are thrown as
// HostError with the system's reason.

#include <host/api.h>
#include <host/types.h>

#include <span>
#include <vector>

namespace HostStandin {

HOST_API std::vector<BYTE> readWholeFile(const MSTR& path);

/// The file has either its former content or all of the new one, whatever happens. A link keeps leading to it.
HOST_API void replaceWholeFile(const MSTR& path, std::span<const BYTE> bytes);

} // namespace HostStandin
