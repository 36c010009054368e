#pragma once

#include "tamrixlib/platform/process.h"
#include "tests/support/common/folders.h"

namespace Testing {

/// Starts a script of this folder.
inline Tamrix::Process startPython(const char* script, const Tamrix::String& argument = {}) {
    using namespace Tamrix;
    const String path = String::fromUtf8(sourceFolder() + "/tests/tamrixlib/net/" + script);
    return Process(Io::Path(u"/usr/bin/python3"), {path, argument}, ProcessFlag::REDIRECT_STDOUT);
}

} // namespace Testing
