#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/optional.h"

#include <string>
#include <type_traits>

namespace Tamrix {

class XmlReaderNode;

/// An XML element under construction, with the subtree that it owns. Attributes and children keep their order, and
/// a reference to a child stays valid while others are added.
class TAMRIXLIB_API XmlWriterNode : public Noncopyable {
public:
    explicit XmlWriterNode(const String& name, const String& value = {});
    XmlWriterNode(XmlWriterNode&& other) noexcept;
    XmlWriterNode& operator=(XmlWriterNode&& other) noexcept;
    ~XmlWriterNode();

    /// Returns this node.
    XmlWriterNode& addAttribute(const String& name, const String& value);
    /// Returns the child.
    XmlWriterNode& addChild(const String& name, const String& value = {});
    XmlWriterNode& addChild(XmlWriterNode&& node);

    /// For numbers and whatever else toStr can write.
    template <typename T>
    requires(!std::is_convertible_v<const T&, String>) XmlWriterNode& addAttribute(const String& name, const T& value) {
        return addAttribute(name, toStr(value));
    }
    template <typename T>
    requires(!std::is_convertible_v<const T&, String>) XmlWriterNode& addChild(const String& name, const T& value) {
        return addChild(name, toStr(value));
    }

    /// Appends a copy of a parsed element and of everything below it.
    void addTree(const XmlReaderNode& node);
    void setValue(const String& value);

    String getName() const;
    String getValue() const;
    int getNumAttributes() const;
    int getNumChildren() const;
    /// The first attribute of that name, without regard to case.
    Optional<String> getAttribute(const String& name) const;

    /// Without an XML declaration. The indented form has a line for each node; the other has no added white space.
    String toString(bool indented) const;
    /// The text of `toString` in UTF-8, which a text too long for a String also has.
    std::string toUtf8(bool indented) const;

private:
    struct Impl;

    AutoPtr<Impl> impl;
};

} // namespace Tamrix
