#pragma once

// What the parameters of the settings are called. Scripts rely on these names, misspellings included.

#include <engine/propertydescriptor.h>

namespace Tamrix {

struct ParamName {
    PropertyId id;
    const char16_t* displayName;
};

/// The setting's key with underscores for its dots. The engine's own settings go by their display names instead.
String getScriptName(const PropertyDescriptor& setting);
String getDisplayName(const PropertyDescriptor& setting);

/// In the order of the system block.
ArrayView<const ParamName> getSystemParamNames();

} // namespace Tamrix
