#pragma once

// The host's installation, and the script tools that our installer puts there.

#include "tamrixlib/containers/string.h"

namespace Tamrix::Utils {

/// The release year of the running host.
int getMaxVersion();

/// Runs the last, by name, of the installed scripts "<baseName>_v*.ms". Throws an Exception, with a text for the user,
/// when there is none or it fails.
void findVersionedScript(const String& baseName);

} // namespace Tamrix::Utils
