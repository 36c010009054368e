#pragma once

// Whole files by their native paths. Failures are thrown as HostError with the system's reason.

#include <host/types.h>

#include <span>

namespace HostStandin {

std::vector<BYTE> readWholeFile(const MSTR& path);

/// The file has either its former content or all of the new one, whatever happens.
void replaceWholeFile(const MSTR& path, std::span<const BYTE> bytes);

} // namespace HostStandin
