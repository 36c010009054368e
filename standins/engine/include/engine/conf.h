#pragma once

#include "tamrixlib/utility/function.h"

#include <engine/settings.h>

namespace Tamrix::Io {
class Path;
}

/// Settings as text, one per line: `Int progressive.passLimit = 16`. Lines that start with '#' are comments.
namespace Tamrix::Conf {

using PropertyFilter = Function<bool(PropertyId)>;

/// The name, without a folder, of the file that holds a user's default settings.
TAMRIXCORE_API String getDefaultFileName();

/// Every setting that the filter accepts; all of them without a filter.
TAMRIXCORE_API String write(const Abstract::Settings& settings, const PropertyFilter& filter = {});

/// Stores the values of the text. When a line is at fault it throws an Exception that names it, and stores nothing.
TAMRIXCORE_API void parse(Abstract::Settings& settings, const String& text);

/// Replaces the file. Throws an Exception when it cannot be written.
TAMRIXCORE_API void save(const Abstract::Settings& settings, const Io::Path& file, const PropertyFilter& filter = {});

/// `parse` of a file. Also throws an Exception when it cannot be read.
TAMRIXCORE_API void load(Abstract::Settings& settings, const Io::Path& file);

} // namespace Tamrix::Conf
