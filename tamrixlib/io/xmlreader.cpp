#include "tamrixlib/io/xmlreader.h"

#include "tamrixlib/io/xmlnesting.h"
#include "tamrixlib/utility/debugprint.h"

#include <rapidxml/rapidxml.hpp>

namespace Tamrix {

namespace {

/// The parser, and everyone who walks a tree, takes stack for each level.
constexpr int MAX_NESTING = 500;

/// The names and values of all nodes point into the text.
struct Document : Object {
    Stack<char> text;
    rapidxml::xml_document<> tree;
};

/// Null when the text does not parse.
AutoPtr<Document> parse(const String& text) {
    const auto utf8 = text.toUtf8();
    if (Detail::xmlNestsDeeperThan(utf8.view(), MAX_NESTING)) {
        debugPrint("XML text nests deeper than", MAX_NESTING, "elements");
        return nullptr;
    }
    auto document = makeAuto<Document>();
    document->text.assign({utf8.cStr(), std::ssize(utf8.view()) + 1});
    try {
        document->tree.parse<0>(document->text.data());
    } catch (const rapidxml::parse_error& error) {
        debugPrint("rapidxml error at ", String::fromUtf8(error.where<char>()), ": ", error.what());
        return nullptr;
    }
    return document;
}

const XmlReaderNode* firstNamed(const XmlReaderNode* node, const String& name) {
    while (node && !node->getName().equalsIgnoringCase(name)) {
        node = node->getNextSibling();
    }
    return node;
}

} // namespace

struct XmlReaderNode::Impl : Object {
    Stack<XmlReaderNode> children;
    /// In the root only.
    AutoPtr<Document> document;
    const rapidxml::xml_node<>* node = nullptr;
    const XmlReaderNode* parent = nullptr;
};

XmlReaderNode::NodeIteratorHolder::NodeIterator& XmlReaderNode::NodeIteratorHolder::NodeIterator::operator++() {
    node = firstNamed(node->getNextSibling(), node->getName());
    return *this;
}

XmlReaderNode::XmlReaderNode() = default;

XmlReaderNode::XmlReaderNode(const String& text) {
    if (AutoPtr<Document> document = parse(text)) {
        impl = makeAuto<Impl>();
        impl->node = &document->tree;
        impl->document = std::move(document);
        buildChildren();
    }
}

XmlReaderNode::XmlReaderNode(Impl* record) : impl(record) {}

XmlReaderNode::XmlReaderNode(XmlReaderNode&& other) noexcept : impl(std::move(other.impl)) {
    adoptChildren();
}

XmlReaderNode& XmlReaderNode::operator=(XmlReaderNode&& other) noexcept {
    impl = std::move(other.impl);
    adoptChildren();
    return *this;
}

XmlReaderNode::~XmlReaderNode() = default;

void XmlReaderNode::buildChildren() {
    for (const auto* node = impl->node->first_node(); node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element) {
            impl->children.push(XmlReaderNode(new Impl)).impl->node = node;
        }
    }
    adoptChildren();
    for (XmlReaderNode& child : impl->children) {
        child.buildChildren();
    }
}

void XmlReaderNode::adoptChildren() {
    if (impl) {
        for (XmlReaderNode& child : impl->children) {
            child.impl->parent = this;
        }
    }
}

String XmlReaderNode::getName() const {
    return String::fromUtf8(impl->node->name());
}

String XmlReaderNode::getValue() const {
    return String::fromUtf8(impl->node->value());
}

int XmlReaderNode::getNumAttributes() const {
    int count = 0;
    for (const auto* attribute = impl->node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
        ++count;
    }
    return count;
}

int XmlReaderNode::getNumChildren() const {
    return impl->children.size();
}

const XmlReaderNode* XmlReaderNode::getParent() const {
    return impl->parent;
}

const XmlReaderNode* XmlReaderNode::getFirstChild() const {
    return impl->children.isEmpty() ? nullptr : &impl->children.front();
}

const XmlReaderNode* XmlReaderNode::getNextSibling() const {
    return impl->parent && this != &impl->parent->impl->children.back() ? this + 1 : nullptr;
}

const XmlReaderNode* XmlReaderNode::getChild(const String& name) const {
    return firstNamed(getFirstChild(), name);
}

XmlReaderNode::NodeIteratorHolder XmlReaderNode::getAllChildren(const String& name) const {
    return {this, name};
}

void XmlReaderNode::enumerateChildren(const Function<void(const XmlReaderNode&)>& fn) const {
    for (const XmlReaderNode& child : impl->children) {
        fn(child);
    }
}

void XmlReaderNode::enumerateChildren(const String& name, const Function<void(const XmlReaderNode&)>& fn) const {
    for (const XmlReaderNode& child : getAllChildren(name)) {
        fn(child);
    }
}

void XmlReaderNode::enumerateAttributes(const Function<void(const String&, const String&)>& fn) const {
    for (const auto* attribute = impl->node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
        fn(String::fromUtf8(attribute->name()), String::fromUtf8(attribute->value()));
    }
}

bool XmlReaderNode::tryGetAttribute(const String& name, String& value) const {
    const auto* attribute = impl->node->first_attribute(name.toUtf8().cStr(), 0, /*case_sensitive=*/false);
    if (attribute) {
        value = String::fromUtf8(attribute->value());
    }
    return attribute != nullptr;
}

} // namespace Tamrix
