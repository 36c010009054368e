#pragma once

#include <string>

namespace TamrixHost {

/// For --help: the published interfaces of the loaded plug-ins' classes, as scripts call them.
std::string interfaceListAsText();

} // namespace TamrixHost
