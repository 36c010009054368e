#pragma once

#include "tamrixlib/containers/string.h"

#include <windows/types.h>

namespace Tamrix::Utils {

/// Adds a module's file resource to the translation table. False when the module has no such resource.
bool registerLocalizationResource(HINSTANCE module, const String& name);

} // namespace Tamrix::Utils
