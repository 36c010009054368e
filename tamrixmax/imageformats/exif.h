#pragma once

// The EXIF block of a JPEG file: the payload of its APP1 segment, big-endian.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <cstdint>
#include <map>

namespace Tamrix::Exif {

enum class Type : std::uint16_t {
    BYTE = 1,
    ASCII = 2,
    SHORT = 3,
    LONG = 4,
    RATIONAL = 5,
    UNDEFINED = 7,
    SLONG = 9,
    SRATIONAL = 10
};

struct Tag {
    enum : std::uint16_t {
        IMAGE_DESCRIPTION = 270,
        MAKE = 271,
        MODEL = 272,
        EXIF_IFD_POINTER = 34665,
        MAKER_NOTE = 37500,
        XP_COMMENT = 40092,
    };
};

/// One directory of entries, ordered by tag.
class Ifd {
public:
    struct Entry {
        Type type;
        std::uint32_t count;
        Stack<std::uint8_t> value;
    };

    /// Replaces an entry of the same tag. The value has as many bytes as the type and count need.
    void set(std::uint16_t tag, Type type, std::uint32_t count, Stack<std::uint8_t> value);
    /// ASCII, with every unit outside it as "_", and a zero at the end.
    void setText(std::uint16_t tag, const String& text);
    void setLong(std::uint16_t tag, std::uint32_t value);

    bool isEmpty() const { return entries.empty(); }
    /// Of the entries, the count, the link to the next directory and the values that do not fit into an entry.
    std::int64_t getSize() const;
    /// At that offset from the TIFF header.
    void write(Stack<std::uint8_t>& out, std::uint32_t offset) const;

private:
    std::map<std::uint16_t, Entry> entries;
};

/// Bytes of one value of the type; a type outside the table fails the internal check.
std::uint32_t getValueSize(Type type, std::uint32_t count);

class Writer {
public:
    Ifd main;
    Ifd exif;

    /// "Exif", two zeros, the TIFF header and the directories.
    Stack<std::uint8_t> serialize();
};

/// UTF-16 little-endian, as Windows reads XPComment, and two zeros.
Stack<std::uint8_t> toXpText(const String& text);

} // namespace Tamrix::Exif
