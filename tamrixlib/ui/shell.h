#pragma once

// Handing things to the desktop. Failure gives false, and nothing is shown.

#include "tamrixlib/io/path.h"

namespace Tamrix::Utils {

/// Opens the file's folder in the file explorer, with the file selected.
TAMRIXLIB_API bool openFileInFolder(const Io::Path& path);
TAMRIXLIB_API bool openFolderUi(const Io::Path& path);

/// Opens the file in the program that its type belongs to.
TAMRIXLIB_API bool openFileUi(const Io::Path& path);
TAMRIXLIB_API bool openInBrowser(const String& url);

} // namespace Tamrix::Utils
