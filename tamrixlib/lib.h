#pragma once

#include "tamrixlib/api.h"

namespace Tamrix::Lib {

/// Start and stop the library's global services: execution on the main thread, GDI+, the assert window and the
/// library's own scheduler. Call them on the main thread, in pairs; only the outermost pair acts.
TAMRIXLIB_API bool startup();
TAMRIXLIB_API void shutdown();

} // namespace Tamrix::Lib
