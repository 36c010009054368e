#pragma once

#include <string>

namespace Testing {

/// The root of the checkout. Like the other folders here, a real path without a final slash.
std::string sourceFolder();

/// Where the programs, libraries and plug-ins of this build are.
std::string binFolder();

/// A new, empty folder that lasts as long as the test program.
std::string newScratchFolder();

} // namespace Testing
