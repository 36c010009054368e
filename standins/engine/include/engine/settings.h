#pragma once

#include "tamrixlib/common/object.h"

#include <engine/property.h>
#include <engine/propertyids.h>

#include <map>
#include <mutex>

namespace Tamrix {

namespace Abstract {

/// A store of settings. The engine reads it only inside ICore::beginRender, applySettings and reapplyPostprocessing,
/// on the caller's thread.
class TAMRIXCORE_API Settings : public Polymorphic {
public:
    virtual Property get(PropertyId id) const = 0;
    virtual void set(PropertyId id, const Property& value) = 0;

    int getInt(const PropertyId id) const { return get(id).asInt(); }
    float getFloat(const PropertyId id) const { return get(id).asFloat(); }
    bool getBool(const PropertyId id) const { return get(id).asBool(); }
    Rgb getRgb(const PropertyId id) const { return get(id).asRgb(); }
    String getString(const PropertyId id) const { return get(id).asString(); }
};

} // namespace Abstract

/// A store that starts with the defaults of the property table and is safe on any thread. It throws for an unknown id
/// and for a value of the wrong type.
class TAMRIXCORE_API MemorySettings : public Abstract::Settings {
public:
    Property get(PropertyId id) const override;
    void set(PropertyId id, const Property& value) override;

    void resetToDefaults();

private:
    mutable std::mutex mutex;
    std::map<PropertyId, Property> values;
};

} // namespace Tamrix
