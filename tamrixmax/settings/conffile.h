#pragma once

// Settings files. A failure here never stops the plug-in: the user is told, and these answer false.

#include <engine/conf.h>

namespace Tamrix {

bool loadConfFile(Abstract::Settings& settings, const Io::Path& file);
bool saveConfFile(const Abstract::Settings& settings, const Io::Path& file, const Conf::PropertyFilter& filter);

/// The old file stays whole until the new one is, so that a crash or a second instance cannot leave half of one.
bool replaceTextFile(const Io::Path& file, const String& text);

} // namespace Tamrix
