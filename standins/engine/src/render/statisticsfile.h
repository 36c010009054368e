#pragma once

#include "tamrixlib/containers/string.h"

namespace Tamrix {

class Statistics;

namespace Abstract {
class Logger;
}

namespace Engine {

/// Writes what a render counted and how long each of its phases took as XML, replacing the file only once it is whole.
/// A failure is logged as a warning.
void writeStatisticsFile(const Statistics& statistics, const String& path, Abstract::Logger& logger);

} // namespace Engine
} // namespace Tamrix
