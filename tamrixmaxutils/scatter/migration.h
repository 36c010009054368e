#pragma once

#include <host/paramblock.h>

namespace Tamrix {

/// The version of the scatter's parameter block that this code writes.
inline constexpr DWORD SCATTER_BLOCK_VERSION = 1248;

/// Brings a scatter block saved with an older version up to date, so that the scene renders as it did: the values
/// of removed parameters are folded into their successors and the old behaviours are switched on. Reads and writes
/// at time 0; a block of the current version, or of a later one up to 1348, stays as it is.
void migrateScatterBlock(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
