#pragma once

#include <string>

namespace HostStandin::Script {

/// What stops a script. Code that does not know the line leaves it 0, and the evaluator fills it in.
struct Error {
    std::string what;
    int line = 0;
};

} // namespace HostStandin::Script
