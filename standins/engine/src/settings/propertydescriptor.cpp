#include <engine/propertydescriptor.h>

#include <algorithm>

namespace Tamrix {

const PropertyDescriptor* PropertyDescriptor::get(const PropertyId id) {
    const ArrayView<const PropertyDescriptor> table = getAll();
    const PropertyDescriptor* row = std::ranges::lower_bound(table, id, {}, &PropertyDescriptor::id);
    return row != table.end() && row->id == id ? row : nullptr;
}

const PropertyDescriptor* PropertyDescriptor::find(const String& key) {
    const ArrayView<const PropertyDescriptor> table = getAll();
    const PropertyDescriptor* row = std::ranges::find(table, key, &PropertyDescriptor::key);
    return row != table.end() ? row : nullptr;
}

std::uint32_t PropertyDescriptor::getTableHash() {
    constexpr std::uint32_t FNV_OFFSET = 2166136261u;
    constexpr std::uint32_t FNV_PRIME = 16777619u;

    std::uint32_t hash = FNV_OFFSET;
    for (const PropertyDescriptor& row : getAll()) {
        for (const char16_t unit : toStr(row.id) + row.key + toStr(row.type)) {
            hash = (hash ^ unit) * FNV_PRIME;
        }
    }
    return hash;
}

Property PropertyDescriptor::clamp(const Property& value) const {
    value.throwIfTypeNot(type);
    if (type == PropertyType::INT) {
        return std::clamp(value.asInt(), minimum.asInt(), maximum.asInt());
    }
    if (type == PropertyType::FLOAT) {
        const float number = value.asFloat();
        return std::isnan(number) ? defaultValue : Property(std::clamp(number, minimum.asFloat(), maximum.asFloat()));
    }
    return value;
}

} // namespace Tamrix
