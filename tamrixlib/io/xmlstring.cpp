#include "tamrixlib/io/xmlstring.h"

#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/io/xmlwriter.h"

namespace Tamrix {

namespace {

constexpr const char16_t* ROOT = u"root";

bool hasOneElement(const XmlReaderNode& document) {
    return document.isValid() && document.getNumChildren() == 1;
}

const XmlReaderNode* findValue(const XmlReaderNode& document, const String& name) {
    const XmlReaderNode* root = hasOneElement(document) ? document.getChild(ROOT) : nullptr;
    return root ? root->getChild(name) : nullptr;
}

/// Copies the values whose names `keep` accepts.
template <typename TKeep>
void copyValues(const XmlReaderNode& document, XmlWriterNode& target, const TKeep& keep) {
    if (const XmlReaderNode* root = document.isValid() ? document.getChild(ROOT) : nullptr) {
        root->enumerateChildren([&](const XmlReaderNode& value) {
            if (keep(value.getName())) {
                target.addTree(value);
            }
        });
    }
}

} // namespace

XmlString::XmlString() : xml(XmlWriterNode(ROOT).toString(false)) {}

XmlString::XmlString(const String& name, const String& value) {
    addChild(name, value);
}

XmlString XmlString::fromString(const String& text) {
    XmlString result;
    result.xml = text;
    return result;
}

bool XmlString::isValid() const {
    return hasOneElement(XmlReaderNode(xml));
}

Optional<String> XmlString::getChild(const String& name) const {
    const XmlReaderNode document(xml);
    const XmlReaderNode* value = findValue(document, name);
    return value ? value->getValue() : Optional<String>();
}

bool XmlString::contains(const String& name, const String& value) const {
    return getChild(name) == value;
}

void XmlString::addChild(const String& name, const String& value) {
    XmlWriterNode root(ROOT);
    copyValues(XmlReaderNode(xml), root, [&](const String& existing) { return existing != name; });
    root.addChild(name, value);
    xml = root.toString(false);
}

void XmlString::addTree(const XmlString& other) {
    const XmlReaderNode added(other.xml);
    XmlWriterNode root(ROOT);
    copyValues(XmlReaderNode(xml), root, [&](const String& existing) { return !findValue(added, existing); });
    copyValues(added, root, [](const String&) { return true; });
    xml = root.toString(false);
}

} // namespace Tamrix
