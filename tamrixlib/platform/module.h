#pragma once

// The program as it runs: the files of its executable and modules, and whether a debugger watches it.

#include "tamrixlib/io/path.h"

namespace Tamrix::Utils {

TAMRIXLIB_API Io::Path getExecutableFilePath();

/// The file of the loaded module that contains the address; empty when none does.
TAMRIXLIB_API Io::Path getModuleFilePath(const void* address);

TAMRIXLIB_API bool isDebuggerAttached();

} // namespace Tamrix::Utils
