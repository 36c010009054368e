#include "tamrixlib/common/exception.h"

#include <engine/propertydescriptor.h>
#include <engine/settings.h>

namespace Tamrix {
namespace {

const PropertyDescriptor& requireDescriptor(const PropertyId id) {
    const PropertyDescriptor* descriptor = PropertyDescriptor::get(id);
    if (!descriptor) {
        throw Exception(u"Unknown property " + toStr(id));
    }
    return *descriptor;
}

} // namespace

Property MemorySettings::get(const PropertyId id) const {
    const std::lock_guard lock(mutex);
    const auto stored = values.find(id);
    return stored != values.end() ? stored->second : requireDescriptor(id).defaultValue;
}

void MemorySettings::set(const PropertyId id, const Property& value) {
    value.throwIfTypeNot(requireDescriptor(id).type);
    const std::lock_guard lock(mutex);
    values.insert_or_assign(id, value);
}

void MemorySettings::resetToDefaults() {
    const std::lock_guard lock(mutex);
    values.clear();
}

} // namespace Tamrix
