#pragma once

#include <string>

namespace TamrixHost {

/// A JSON array with one entry, on a line of its own, for each class of the loaded plug-ins.
std::string classListAsJson();

} // namespace TamrixHost
