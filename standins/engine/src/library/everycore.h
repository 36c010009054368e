#pragma once

#include <engine/logger.h>

namespace Tamrix::Engine {

/// For what the engine finds on behalf of no one instance, such as a shader that its owner built: each logger of the
/// live instances hears it once. From any thread.
void logToEveryCore(const LogRecord& record);

/// The same for a warning that each use of a broken file finds again, such as each shader built from it: it is said
/// once until a render ends.
void warnEveryCoreOnce(const String& text);

/// Lets the next render say again what `warnEveryCoreOnce` said.
void renderEnded();

} // namespace Tamrix::Engine
