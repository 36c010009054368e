#pragma once

#include "tamrixlib/api.h"

namespace Tamrix {

/// Hands the pages of freed blocks back to the system, on every thread's heap. The heap would otherwise keep them for
/// later blocks, and hold them at the peak that follows. It takes milliseconds on a large heap, so it is for after work
/// that has freed much, not for a loop.
TAMRIXLIB_API void releaseFreedMemory() noexcept;

} // namespace Tamrix
