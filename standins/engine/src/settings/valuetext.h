#pragma once

// Values as configuration files spell them: words with blanks between them, texts in quotation marks.

#include "tamrixlib/utility/optional.h"

#include <engine/property.h>

namespace Tamrix::Engine {

/// Numbers get as many digits as it takes to read them back exactly.
String writeValue(const Property& value);

/// Empty unless the whole text is a value of that type.
Optional<Property> readValue(const String& text, PropertyType type);

} // namespace Tamrix::Engine
