#include "standins/engine/src/settings/typenames.h"
#include "tamrixlib/common/exception.h"

#include <engine/property.h>

namespace Tamrix {

PropertyType Property::getType() const {
    using enum PropertyType;
    static constexpr PropertyType BY_ALTERNATIVE[] = {INT, FLOAT, BOOL, VEC3, STRING, BOOL_ARRAY, STRING_ARRAY};
    return BY_ALTERNATIVE[value.index()];
}

void Property::throwIfTypeNot(const PropertyType expected) const {
    if (getType() != expected) {
        throw Exception(u"Property of type " + Engine::getTypeName(getType()) + u" used as " +
                        Engine::getTypeName(expected));
    }
}

int Property::asInt() const {
    throwIfTypeNot(PropertyType::INT);
    return std::get<int>(value);
}

float Property::asFloat() const {
    throwIfTypeNot(PropertyType::FLOAT);
    return std::get<float>(value);
}

bool Property::asBool() const {
    throwIfTypeNot(PropertyType::BOOL);
    return std::get<bool>(value);
}

const Rgb& Property::asRgb() const {
    throwIfTypeNot(PropertyType::VEC3);
    return std::get<Rgb>(value);
}

const String& Property::asString() const {
    throwIfTypeNot(PropertyType::STRING);
    return std::get<String>(value);
}

const Stack<bool>& Property::asBoolArray() const {
    throwIfTypeNot(PropertyType::BOOL_ARRAY);
    return std::get<Stack<bool>>(value);
}

const Stack<String>& Property::asStringArray() const {
    throwIfTypeNot(PropertyType::STRING_ARRAY);
    return std::get<Stack<String>>(value);
}

bool Property::operator==(const Property& other) const {
    return value == other.value;
}

} // namespace Tamrix
