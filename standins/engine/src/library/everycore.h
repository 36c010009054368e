#pragma once

#include <engine/logger.h>

namespace Tamrix::Engine {

/// For what the engine finds on behalf of no one instance, such as a shader that its owner built: each logger of the
/// live instances hears it once. From any thread.
void logToEveryCore(const LogRecord& record);

} // namespace Tamrix::Engine
