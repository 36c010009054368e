#pragma once

#include "standins/host/src/script/syntax.h"

#include <string_view>

namespace HostStandin::Script {

/// Reads a whole script as one block. Throws Error.
Syntax::Tree parse(std::string_view source);

} // namespace HostStandin::Script
