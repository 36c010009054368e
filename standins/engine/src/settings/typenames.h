#pragma once

#include "tamrixlib/common/check.h"

#include <engine/property.h>

namespace Tamrix::Engine {

/// As messages and configuration files spell it.
inline String getTypeName(const PropertyType type) {
    switch (type) {
    case PropertyType::INT:
        return u"Int";
    case PropertyType::FLOAT:
        return u"Float";
    case PropertyType::BOOL:
        return u"Bool";
    case PropertyType::VEC3:
        return u"Vec3";
    case PropertyType::STRING:
        return u"String";
    case PropertyType::BOOL_ARRAY:
        return u"Bool[]";
    case PropertyType::STRING_ARRAY:
        return u"String[]";
    }
    TAMRIX_STOP();
}

} // namespace Tamrix::Engine
