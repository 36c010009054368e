#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/containers/string.h"

namespace Tamrix {

/// A new UUID: groups of 8, 4, 4, 4 and 12 lower-case hexadecimal digits, joined by hyphens.
TAMRIXLIB_API String generateUuidAsString();

} // namespace Tamrix
