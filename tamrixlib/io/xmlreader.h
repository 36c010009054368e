#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"

namespace Tamrix {

/// An element of a parsed XML text, or its root: the nameless document above the top-level elements, which owns the
/// whole tree. Names are looked up without regard to case. Any number of threads may read a tree.
class TAMRIXLIB_API XmlReaderNode : public Noncopyable {
public:
    /// The children of one name, for a range-based loop.
    class TAMRIXLIB_API NodeIteratorHolder {
    public:
        class TAMRIXLIB_API NodeIterator {
        public:
            explicit NodeIterator(const XmlReaderNode* node) : node(node) {}

            const XmlReaderNode& operator*() const { return *node; }
            NodeIterator& operator++();
            bool operator==(const NodeIterator&) const = default;

        private:
            const XmlReaderNode* node;
        };

        NodeIteratorHolder(const XmlReaderNode* parent, const String& name) : parent(parent), name(name) {}

        NodeIterator begin() const { return NodeIterator(parent->getChild(name)); }
        NodeIterator end() const { return NodeIterator(nullptr); }

    private:
        const XmlReaderNode* parent;
        String name;
    };

    XmlReaderNode();
    /// A text that does not parse, or nests absurdly deep, throws nothing but leaves the node invalid.
    explicit XmlReaderNode(const String& text);
    XmlReaderNode(XmlReaderNode&& other) noexcept;
    XmlReaderNode& operator=(XmlReaderNode&& other) noexcept;
    ~XmlReaderNode();

    /// Everything below needs a valid node.
    bool isValid() const { return static_cast<bool>(impl); }

    String getName() const;
    /// The first run of text directly inside the element. CDATA does not count.
    String getValue() const;
    int getNumAttributes() const;
    int getNumChildren() const;

    // These answer null when there is no such node.
    const XmlReaderNode* getParent() const;
    const XmlReaderNode* getFirstChild() const;
    const XmlReaderNode* getNextSibling() const;
    const XmlReaderNode* getChild(const String& name) const;

    NodeIteratorHolder getAllChildren(const String& name) const;
    void enumerateChildren(const Function<void(const XmlReaderNode&)>& fn) const;
    void enumerateChildren(const String& name, const Function<void(const XmlReaderNode&)>& fn) const;
    void enumerateAttributes(const Function<void(const String& name, const String& value)>& fn) const;

    /// Ignores the case of ASCII letters only. Leaves `value` alone when the attribute is missing.
    bool tryGetAttribute(const String& name, String& value) const;

private:
    struct Impl;

    explicit XmlReaderNode(Impl* record);
    void buildChildren();
    void adoptChildren();

    AutoPtr<Impl> impl;
};

} // namespace Tamrix
