#pragma once

#include "tamrixlib/api.h"

namespace Tamrix::Console {

enum class Color { DEFAULT = 0, GREEN = 1, YELLOW = 2, RED = 3 };

/// For the standard output. Does nothing in a process without a console.
TAMRIXLIB_API void setColor(Color color);

} // namespace Tamrix::Console
