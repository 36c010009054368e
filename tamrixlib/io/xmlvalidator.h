#pragma once

#include "tamrixlib/io/path.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/utility/flags.h"

#include <initializer_list>
#include <limits>

namespace Tamrix {

enum class XmlValidatorFlag {
    EMPTY = 0x1,
    NON_EMPTY = 0x2,
    FLOAT = 0x4,
    /// Digits only: no sign.
    INTEGER = 0x8,
    RGB = 0x10,
    XY = 0x20,
    XYZ = 0x40,
    /// 1, 0, true or false.
    BOOL = 0x80,
    /// The element has no children.
    LEAF = 0x100,
    NO_ATTRIBUTES = 0x200,
    /// For attributes only.
    MANDATORY = 0x400,
};

/// Checks parsed elements against a declaration. The first violation throws an Exception that names the file, the
/// rule and the way down to the element. Names match without regard to case.
struct TAMRIXLIB_API XmlValidator {
    struct AllowedAttribute {
        String name;
        Flags<XmlValidatorFlag> flags;
    };

    struct AllowedChild {
        static constexpr int UNLIMITED = std::numeric_limits<int>::max();

        String name;
        int minCount;
        int maxCount;
        Flags<XmlValidatorFlag> flags;
    };

    /// A word for the kind of file.
    String fileType;
    Io::Path fileName;

    void validateNode(const XmlReaderNode& node, Flags<XmlValidatorFlag> flags) const;
    void validateAttributes(const XmlReaderNode& node, std::initializer_list<AllowedAttribute> allowed) const;
    /// Also runs validateNode on each child.
    void validateChildren(const XmlReaderNode& node, std::initializer_list<AllowedChild> allowed) const;

    /// Throws the error for a node, also for rules of the caller's own.
    [[noreturn]] void fail(const XmlReaderNode& node, const String& message) const;
};

} // namespace Tamrix
