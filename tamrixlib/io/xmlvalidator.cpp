#include "tamrixlib/io/xmlvalidator.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/utility/optional.h"

#include <algorithm>
#include <map>

namespace Tamrix {

namespace {

// Numbers are scanned by hand: a regular expression takes stack for each character, and the values come from files.

bool skipOneOf(std::u16string_view& text, const std::u16string_view set) {
    const bool found = !text.empty() && set.find(text.front()) != set.npos;
    text.remove_prefix(found ? 1 : 0);
    return found;
}

bool skipDigits(std::u16string_view& text) {
    const size_t count = std::min(text.find_first_not_of(u"0123456789"), text.size());
    text.remove_prefix(count);
    return count > 0;
}

bool isInteger(const String& value) {
    std::u16string_view rest = value.view();
    return skipDigits(rest) && rest.empty();
}

/// ^[+-]?\d+\.?\d*([eE][-+]?\d+)?$
bool isFloat(const String& value) {
    std::u16string_view rest = value.view();
    skipOneOf(rest, u"+-");
    if (!skipDigits(rest)) {
        return false;
    }
    skipOneOf(rest, u".");
    skipDigits(rest);
    if (skipOneOf(rest, u"eE")) {
        skipOneOf(rest, u"+-");
        return skipDigits(rest) && rest.empty();
    }
    return rest.empty();
}

/// Only blanks separate.
template <int COUNT>
bool areFloats(const String& value) {
    const Stack<String> parts = value.explode(u" ", String::ExplodeMode::DROP_EMPTY);
    return parts.size() == COUNT && std::ranges::all_of(parts, isFloat);
}

bool isBool(const String& value) {
    return value == u"1" || value == u"0" || value == u"true" || value == u"false";
}

struct ValueRule {
    XmlValidatorFlag flag;
    bool (*holds)(const String& value);
    const char16_t* expectedForm;
};

/// In the order in which they are tested.
constexpr ValueRule VALUE_RULES[] = {
    {XmlValidatorFlag::EMPTY, [](const String& value) { return value.isEmpty(); }, u"empty"},
    {XmlValidatorFlag::NON_EMPTY, [](const String& value) { return !value.isEmpty(); }, u"non-empty"},
    {XmlValidatorFlag::INTEGER, isInteger, u"integer"},
    {XmlValidatorFlag::FLOAT, isFloat, u"float"},
    {XmlValidatorFlag::BOOL, isBool, u"bool ('true' or 'false')"},
    {XmlValidatorFlag::RGB, areFloats<3>, u"RGB color (3 floats)"},
    {XmlValidatorFlag::XY, areFloats<2>, u"XY vector (2 floats)"},
    {XmlValidatorFlag::XYZ, areFloats<3>, u"XYZ vector (3 floats)"},
};

/// The form that the value should have had; nothing when it has it.
Optional<String> findMismatch(const String& value, const Flags<XmlValidatorFlag> flags) {
    const String plain = value.trimmed().toLowerCaseCopy();
    for (const ValueRule& rule : VALUE_RULES) {
        if (flags.has(rule.flag) && !rule.holds(plain)) {
            return rule.expectedForm;
        }
    }
    return {};
}

/// Declarations, each with how often its name has been met, in the order of their lower-case names.
template <typename TAllowed>
class Tally {
public:
    struct Entry {
        const TAllowed& allowed;
        int count = 0;
    };

    explicit Tally(const std::initializer_list<TAllowed> declarations) {
        for (const TAllowed& allowed : declarations) {
            entries.emplace(allowed.name.toLowerCaseCopy(), Entry{allowed});
        }
    }

    /// Null for a name that is not declared.
    const TAllowed* count(const String& name) {
        const auto found = entries.find(name.toLowerCaseCopy());
        if (found == entries.end()) {
            return nullptr;
        }
        ++found->second.count;
        return &found->second.allowed;
    }

    String listNames() const {
        Stack<String> names;
        for (const auto& [key, entry] : entries) {
            names.push(u"'" + entry.allowed.name + u"'");
        }
        return String::join(names, u", ");
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::map<String, Entry> entries;
};

String countOfElements(const int count) {
    return toStr(count) + u" element" + (count == 1 ? u"" : u"s");
}

/// Counted from 1 among the siblings of the same name.
int positionAmongNamesakes(const XmlReaderNode& node) {
    int position = 1;
    if (const XmlReaderNode* parent = node.getParent()) {
        for (const XmlReaderNode& sibling : parent->getAllChildren(node.getName())) {
            if (&sibling == &node) {
                break;
            }
            ++position;
        }
    }
    return position;
}

String describe(const XmlReaderNode& node) {
    String text = u"<" + node.getName();
    node.enumerateAttributes(
        [&](const String& name, const String& value) { text << u' ' << name << u'=' << value.quoted(); });
    text << u'>';
    if (const int position = positionAmongNamesakes(node); position > 1) {
        text << u'[' << position << u']';
    }
    return text;
}

String describeTreePath(const XmlReaderNode& node) {
    const String deeper = u"\n   ";
    String path = describe(node);
    for (const auto* above = node.getParent(); above && !above->getName().isEmpty(); above = above->getParent()) {
        path.replaceAll(u"\n", deeper);
        path = describe(*above) + deeper + path;
    }
    return path;
}

} // namespace

void XmlValidator::validateNode(const XmlReaderNode& node, const Flags<XmlValidatorFlag> flags) const {
    if (flags.has(XmlValidatorFlag::LEAF) && node.getNumChildren() > 0) {
        fail(node, u"Element expected to be leaf, instead it has " + toStr(node.getNumChildren()) + u" children");
    }
    if (flags.has(XmlValidatorFlag::NO_ATTRIBUTES) && node.getNumAttributes() > 0) {
        fail(node, u"Element cannot have attributes, instead it has " + toStr(node.getNumAttributes()));
    }
    if (const Optional<String> form = findMismatch(node.getValue(), flags)) {
        fail(node, u"Element value mismatch. Expected " + *form + u", got: '" + node.getValue() + u"'");
    }
}

void XmlValidator::validateAttributes(const XmlReaderNode& node,
                                      const std::initializer_list<AllowedAttribute> allowed) const {
    Tally tally(allowed);
    node.enumerateAttributes([&](const String& name, const String& value) {
        const AllowedAttribute* declared = tally.count(name);
        if (!declared) {
            fail(node, u"Unknown atrribute: '" + name + u"', allowed attributes: " + tally.listNames());
        }
        if (const Optional<String> form = findMismatch(value, declared->flags)) {
            fail(node, u"Atribute '" + name + u"' value mismatch. Expected " + *form + u", got: '" + value + u"'");
        }
    });

    for (const auto& [key, entry] : tally) {
        const String& name = entry.allowed.name;
        if (entry.count == 0 && entry.allowed.flags.has(XmlValidatorFlag::MANDATORY)) {
            fail(node, u"Missing mandatory attribute: '" + name + u"'");
        }
        if (entry.count > 1) {
            fail(node,
                 u"There is more than 1 attribute of type '" + name + u"': " + toStr(entry.count) + u" are present");
        }
    }
}

void XmlValidator::validateChildren(const XmlReaderNode& node,
                                    const std::initializer_list<AllowedChild> allowed) const {
    Tally tally(allowed);
    node.enumerateChildren([&](const XmlReaderNode& child) {
        const AllowedChild* declared = tally.count(child.getName());
        if (!declared) {
            fail(node, u"Unknown child element: '" + child.getName() + u"', allowed children: " + tally.listNames());
        }
        validateNode(child, declared->flags);
    });

    for (const auto& [key, entry] : tally) {
        const auto& [name, minCount, maxCount, flags] = entry.allowed;
        if (entry.count < minCount) {
            fail(node, u"Missing mandatory child element(s) '" + name + u"': required at least " +
                           countOfElements(minCount) + u", but only " + toStr(entry.count) + u" are present");
        }
        if (entry.count > maxCount) {
            fail(node, u"Too many child elements of type '" + name + u"': required at most " +
                           countOfElements(maxCount) + u", but " + toStr(entry.count) + u" are present");
        }
    }
}

void XmlValidator::fail(const XmlReaderNode& node, const String& message) const {
    throw Exception(u"ERROR in " + fileType + u" file: " + message + u"\nFile name: " + fileName.shownStr() +
                    u"\nXML tree path:\n" + describeTreePath(node));
}

} // namespace Tamrix
