#pragma once

// How much larger than at 96 pixels per logical inch the screen draws text.

#include "tamrixlib/api.h"

namespace Tamrix::Utils {

/// 1 for a screen of 96 pixels per logical inch. Measured once.
TAMRIXLIB_API float getFontScale();

} // namespace Tamrix::Utils
