#pragma once

// A fast hash of bytes, for keys and caches rather than for security.

#include "tamrixlib/api.h"

#include <cstdint>

namespace Tamrix::Utils {

/// A fast hash, not a cryptographic one. Its values are stored, so it must never change.
TAMRIXLIB_API std::uint64_t hash(const void* data, std::uint64_t length);

} // namespace Tamrix::Utils
