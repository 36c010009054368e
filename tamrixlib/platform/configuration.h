#pragma once

// The product's settings that the machine's registry holds for every user.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix::Utils {

/// Values of the product's key in the machine's registry.
TAMRIXLIB_API Optional<int> readConfigurationInt(const String& name);
TAMRIXLIB_API Optional<String> readConfigurationString(const String& name);

} // namespace Tamrix::Utils
