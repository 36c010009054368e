#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/string.h"

#include <engine/api.h>

namespace Tamrix {

class ErrorWindow;
class ICore;

namespace Abstract {
class Logger;
class Settings;
} // namespace Abstract

/// What the engine knows of the program that uses it.
struct ApplicationContext {
    String name;
};

namespace Library {

/// Starts the engine and the base library, on the main thread. Calls nest: each needs its `shutdown`, and the context
/// of the first one counts.
TAMRIXCORE_API void initialize(const ApplicationContext& context);

/// The last call needs every ICore to be gone. It also empties the error window.
TAMRIXCORE_API void shutdown();

/// Throws an Exception unless the engine is initialised.
TAMRIXCORE_API SharedPtr<ICore> createCore(const String& name, SharedPtr<Abstract::Settings> settings,
                                           SharedPtr<Abstract::Logger> logger);

/// The one that all engine instances share.
TAMRIXCORE_API ErrorWindow& getErrorWindow();

/// The engine's version and that of its ray tracing kernel, as render stamps show it.
TAMRIXCORE_API String getLibVersion();

/// Whether a cached texture is read again when its file has changed. On at first.
TAMRIXCORE_API void setTextureModificationCheck(bool enabled);
TAMRIXCORE_API bool isTextureModificationCheckOn();

} // namespace Library

} // namespace Tamrix
