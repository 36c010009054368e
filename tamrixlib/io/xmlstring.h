#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

/// A few named values, kept as the compact XML text of an element "root". Every operation parses the whole text.
class TAMRIXLIB_API XmlString {
public:
    XmlString();
    XmlString(const String& name, const String& value);

    /// Takes any text, unchecked.
    static XmlString fromString(const String& text);

    const String& text() const { return xml; }

    /// Whether the text parses into exactly one top-level element.
    bool isValid() const;

    /// The first value of that name, without regard to case.
    Optional<String> getChild(const String& name) const;

    /// The number with which that value begins.
    template <typename T>
    Optional<T> getChild(const String& name) const {
        const Optional<String> child = getChild(name);
        T value{};
        return child && fromStr(*child, value) ? Optional<T>(value) : Optional<T>();
    }

    bool contains(const String& name, const String& value) const;

    /// Appends a value, and drops those of exactly that name. A text without a root counts as holding no values.
    void addChild(const String& name, const String& value);

    /// Appends the other's values, and drops those of the same names in any case.
    void addTree(const XmlString& other);

private:
    String xml;
};

} // namespace Tamrix
