#include "tamrixmax/imageformats/exif.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/utility/debugprint.h"

namespace Tamrix::Exif {
namespace {

constexpr std::uint8_t IDENTIFIER[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr int ENTRY_SIZE = 12;
/// The count before the entries and the link after them.
constexpr int DIRECTORY_OVERHEAD = 2 + 4;
constexpr int TIFF_HEADER_SIZE = 8;
constexpr std::uint32_t INLINE_SIZE = 4;

void put16(Stack<std::uint8_t>& out, const std::uint16_t value) {
    out.push(std::uint8_t(value >> 8));
    out.push(std::uint8_t(value));
}

void put32(Stack<std::uint8_t>& out, const std::uint32_t value) {
    put16(out, std::uint16_t(value >> 16));
    put16(out, std::uint16_t(value));
}

std::uint32_t getOutOfLineSize(const Ifd::Entry& entry) {
    return std::uint32_t(entry.value.size()) > INLINE_SIZE ? std::uint32_t(entry.value.size()) : 0;
}

} // namespace

std::uint32_t getValueSize(const Type type, const std::uint32_t count) {
    switch (type) {
    case Type::BYTE:
    case Type::ASCII:
    case Type::UNDEFINED:
        return count;
    case Type::SHORT:
        return 2 * count;
    case Type::LONG:
    case Type::SLONG:
        return 4 * count;
    case Type::RATIONAL:
    case Type::SRATIONAL:
        return 8 * count;
    }
    TAMRIX_STOP();
}

void Ifd::set(const std::uint16_t tag, const Type type, const std::uint32_t count, Stack<std::uint8_t> value) {
    TAMRIX_CHECK(std::uint32_t(value.size()) == getValueSize(type, count));
    entries[tag] = {type, count, std::move(value)};
}

void Ifd::setText(const std::uint16_t tag, const String& text) {
    const auto ascii = text.toAscii('_');
    Stack<std::uint8_t> bytes;
    for (int i = 0; i < text.size(); ++i) {
        bytes.push(std::uint8_t(ascii.cStr()[i]));
    }
    bytes.push(0);
    const auto count = std::uint32_t(bytes.size());
    set(tag, Type::ASCII, count, std::move(bytes));
}

void Ifd::setLong(const std::uint16_t tag, const std::uint32_t value) {
    Stack<std::uint8_t> bytes;
    put32(bytes, value);
    set(tag, Type::LONG, 1, std::move(bytes));
}

std::int64_t Ifd::getSize() const {
    std::int64_t size = DIRECTORY_OVERHEAD;
    for (const auto& [tag, entry] : entries) {
        size += ENTRY_SIZE + getOutOfLineSize(entry);
    }
    return size;
}

void Ifd::write(Stack<std::uint8_t>& out, const std::uint32_t offset) const {
    debugPrint("Field cnt:", entries.size());
    put16(out, std::uint16_t(entries.size()));
    std::uint32_t data = offset + DIRECTORY_OVERHEAD + ENTRY_SIZE * std::uint32_t(entries.size());
    for (const auto& [tag, entry] : entries) {
        put16(out, tag);
        put16(out, std::uint16_t(entry.type));
        put32(out, entry.count);
        if (getOutOfLineSize(entry) > 0) {
            put32(out, data);
            data += getOutOfLineSize(entry);
        } else {
            for (std::uint32_t i = 0; i < INLINE_SIZE; ++i) {
                out.push(i < std::uint32_t(entry.value.size()) ? entry.value[int(i)] : 0);
            }
        }
    }
    put32(out, 0);
    for (const auto& [tag, entry] : entries) {
        if (getOutOfLineSize(entry) > 0) {
            out.pushAll(entry.value);
        }
    }
}

Stack<std::uint8_t> Writer::serialize() {
    constexpr std::uint32_t MAIN_OFFSET = TIFF_HEADER_SIZE;
    if (!exif.isEmpty()) {
        // The pointer is an entry of its own, so it counts towards the size that it points past.
        main.setLong(Tag::EXIF_IFD_POINTER, 0);
        main.setLong(Tag::EXIF_IFD_POINTER, MAIN_OFFSET + std::uint32_t(main.getSize()));
    }
    Stack<std::uint8_t> out;
    out.pushAll(ArrayView<const std::uint8_t>(IDENTIFIER, std::size(IDENTIFIER)));
    out.pushAll(ArrayView<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("MM"), 2));
    put16(out, 42);
    put32(out, MAIN_OFFSET);
    main.write(out, MAIN_OFFSET);
    if (!exif.isEmpty()) {
        exif.write(out, MAIN_OFFSET + std::uint32_t(main.getSize()));
    }
    return out;
}

Stack<std::uint8_t> toXpText(const String& text) {
    Stack<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push(std::uint8_t(unit & 0xff));
        bytes.push(std::uint8_t(unit >> 8));
    }
    bytes.push(0);
    bytes.push(0);
    return bytes;
}

} // namespace Tamrix::Exif
