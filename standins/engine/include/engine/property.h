#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"

#include <engine/api.h>

#include <variant>

namespace Tamrix {

/// What kind of value a setting holds.
enum class PropertyType {
    INT = 107,
    FLOAT = 207,
    BOOL = 307,
    VEC3 = 407,
    STRING = 507,
    BOOL_ARRAY = 317,
    STRING_ARRAY = 517,
};

/// The value of a setting. Reading it as another type than it holds throws an Exception.
class TAMRIXCORE_API Property {
public:
    Property() = default;
    Property(const int number) : value(number) {}
    Property(const float number) : value(number) {}
    Property(const bool flag) : value(flag) {}
    Property(const Rgb& color) : value(color) {}
    Property(String text) : value(std::move(text)) {}
    Property(const char16_t* text) : value(String(text)) {}
    Property(Stack<bool> flags) : value(std::move(flags)) {}
    Property(Stack<String> texts) : value(std::move(texts)) {}

    /// Any other pointer would silently become a bool.
    Property(const void*) = delete;

    PropertyType getType() const;
    void throwIfTypeNot(PropertyType expected) const;

    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    const Rgb& asRgb() const;
    const String& asString() const;
    const Stack<bool>& asBoolArray() const;
    const Stack<String>& asStringArray() const;

    /// Colours are compared without their fourth component.
    bool operator==(const Property& other) const;

private:
    std::variant<int, float, bool, Rgb, String, Stack<bool>, Stack<String>> value;
};

} // namespace Tamrix
