#include "tamrixlib/io/xmlwriter.h"

#include "tamrixlib/io/xmlreader.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <list>

namespace Tamrix {

/// Texts are kept in UTF-8, as they will be printed.
struct XmlWriterNode::Impl : Object {
    struct Attribute {
        String::CharBuffer<char> name;
        String::CharBuffer<char> value;
    };

    String::CharBuffer<char> name;
    String::CharBuffer<char> value;
    Stack<Attribute> attributes;
    std::list<XmlWriterNode> children;

    /// The element points at this record's texts.
    rapidxml::xml_node<>* toElement(rapidxml::xml_document<>& document) const {
        auto* element = document.allocate_node(rapidxml::node_element, name.cStr());
        if (children.empty()) {
            element->value(value.cStr());
        } else if (!value.view().empty()) {
            // The printer ignores the value of an element that has children.
            element->append_node(document.allocate_node(rapidxml::node_data, nullptr, value.cStr()));
        }
        for (const Attribute& attribute : attributes) {
            element->append_attribute(document.allocate_attribute(attribute.name.cStr(), attribute.value.cStr()));
        }
        for (const XmlWriterNode& child : children) {
            element->append_node(child.impl->toElement(document));
        }
        return element;
    }
};

XmlWriterNode::XmlWriterNode(const String& name, const String& value) : impl(makeAuto<Impl>()) {
    impl->name = name.toUtf8();
    setValue(value);
}

XmlWriterNode::XmlWriterNode(XmlWriterNode&& other) noexcept = default;
XmlWriterNode& XmlWriterNode::operator=(XmlWriterNode&& other) noexcept = default;
XmlWriterNode::~XmlWriterNode() = default;

XmlWriterNode& XmlWriterNode::addAttribute(const String& name, const String& value) {
    impl->attributes.push({name.toUtf8(), value.toUtf8()});
    return *this;
}

XmlWriterNode& XmlWriterNode::addChild(const String& name, const String& value) {
    return impl->children.emplace_back(name, value);
}

XmlWriterNode& XmlWriterNode::addChild(XmlWriterNode&& node) {
    return impl->children.emplace_back(std::move(node));
}

void XmlWriterNode::addTree(const XmlReaderNode& node) {
    XmlWriterNode& copy = addChild(node.getName(), node.getValue());
    node.enumerateAttributes([&](const String& name, const String& value) { copy.addAttribute(name, value); });
    node.enumerateChildren([&](const XmlReaderNode& child) { copy.addTree(child); });
}

void XmlWriterNode::setValue(const String& value) {
    impl->value = value.toUtf8();
}

String XmlWriterNode::getName() const {
    return String::fromUtf8(impl->name.cStr());
}

String XmlWriterNode::getValue() const {
    return String::fromUtf8(impl->value.cStr());
}

int XmlWriterNode::getNumAttributes() const {
    return impl->attributes.size();
}

int XmlWriterNode::getNumChildren() const {
    return static_cast<int>(impl->children.size());
}

Optional<String> XmlWriterNode::getAttribute(const String& name) const {
    for (const Impl::Attribute& attribute : impl->attributes) {
        if (String::fromUtf8(attribute.name.cStr()).equalsIgnoringCase(name)) {
            return String::fromUtf8(attribute.value.cStr());
        }
    }
    return {};
}

String XmlWriterNode::toString(const bool indented) const {
    return String::fromUtf8(toUtf8(indented).c_str());
}

std::string XmlWriterNode::toUtf8(const bool indented) const {
    // The document only lends its memory: printed itself, it would add an empty line.
    const auto document = makeAuto<rapidxml::xml_document<>>();
    std::string text;
    rapidxml::print(std::back_inserter(text), *impl->toElement(*document), indented ? 0 : rapidxml::print_no_indenting);
    return text;
}

} // namespace Tamrix
