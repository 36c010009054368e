#pragma once

#include <string>
#include <vector>

namespace WindowsStandin {

/// The words that the platform's C run-time makes of a command line. The first, the program, knows no escapes.
std::vector<std::u16string> splitCommandLine(std::u16string_view line);

} // namespace WindowsStandin
