#pragma once

#include <engine/property.h>
#include <engine/propertyids.h>

namespace Tamrix {

/// Where an application keeps a setting.
enum class PropertyScope {
    SCENE,   ///< With the scene.
    SYSTEM,  ///< With the machine.
    RUNTIME, ///< Nowhere: it describes the render at hand, or follows from another setting.
};

/// A row of the table of all settings.
struct TAMRIXCORE_API PropertyDescriptor {
    PropertyId id = 0;
    String key;
    PropertyType type = PropertyType::INT;
    Property defaultValue;

    /// Only numbers have a range.
    Property minimum;
    Property maximum;

    PropertyScope scope = PropertyScope::SCENE;

    /// Null for an id that is not in the table.
    static const PropertyDescriptor* get(PropertyId id);

    /// Null for a key that is not in the table.
    static const PropertyDescriptor* find(const String& key);

    /// In the order of the ids.
    static ArrayView<const PropertyDescriptor> getAll();

    /// Changes when a row is added or removed, or changes its key or type.
    static std::uint32_t getTableHash();

    /// A number brought into the range; any other value as it is. Throws when the value has the wrong type.
    Property clamp(const Property& value) const;
};

} // namespace Tamrix
