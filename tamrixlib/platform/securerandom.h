#pragma once

// Random bytes for keys and names that must not be guessed.

#include "tamrixlib/api.h"

namespace Tamrix::Utils {

/// Fills the buffer from the system's cryptographic source.
[[nodiscard]] TAMRIXLIB_API bool secureRandom(void* buffer, int count);

} // namespace Tamrix::Utils
