#include "tamrixlib/io/textstream.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filestream.h"

#include <algorithm>
#include <string_view>

namespace Tamrix::Io {

namespace {

struct ByteOrderMark {
    TextEncoding encoding;
    std::string_view bytes;
    const char16_t* mismatch;
};

/// The shorter marks come first, so that no more is read than a mark needs.
constexpr ByteOrderMark BYTE_ORDER_MARKS[] = {
    {TextEncoding::UTF16_LE, "\xFF\xFE",
     u"Encoding of binary data (UTF-16 Little Endian) does not match specified encoding."},
    {TextEncoding::UTF16_BE, "\xFE\xFF",
     u"Encoding of binary data (UTF-16 Big Endian) does not match specified encoding."},
    {TextEncoding::UTF8, "\xEF\xBB\xBF", u"Encoding of binary data (UTF-8) does not match specified encoding."},
};

/// Consumes the mark if the stream begins with it.
bool skipMark(BinaryInputStream& stream, const ByteOrderMark& mark) {
    char start[3];
    const int64_t count = stream.read(start, std::ssize(mark.bytes));
    if (std::string_view(start, count) == mark.bytes) {
        return true;
    }
    stream.putBack(start, count);
    return false;
}

String withCrLf(const String& text) {
    String converted;
    converted.reserve(text.size());
    char16_t previous = 0;
    for (const char16_t unit : text) {
        if (unit == u'\n' && previous != u'\r') {
            converted += u'\r';
        }
        converted += unit;
        previous = unit;
    }
    return converted;
}

Flags<FileOutputStream::Open> fileFlags(const Flags<TextOutputStream::Open> flags) {
    Flags<FileOutputStream::Open> result;
    result.set(FileOutputStream::Open::APPEND, flags.has(TextOutputStream::Open::APPEND));
    return result;
}

} // namespace

TextInputStream::TextInputStream(AutoPtr<BinaryInputStream>&& stream, const TextEncoding encoding,
                                 const Flags<Open> flags)
    : stream(std::move(stream)), textEncoding(encoding), flags(flags) {
    detectEncoding();
}

TextInputStream::TextInputStream(const Path& path, const TextEncoding encoding, const Flags<Open> flags)
    : TextInputStream(makeAuto<FileInputStream>(path), encoding, flags) {}

TextEncoding TextInputStream::encoding() const {
    attached();
    return textEncoding;
}

Optional<String> TextInputStream::readLine() {
    BinaryInputStream& bytes = attached();
    return isUtf8() ? readLineUtf8(bytes, '\n', charFlags()) : readLineUtf16(bytes, u'\n', charFlags());
}

String TextInputStream::readAll() {
    BinaryInputStream& bytes = attached();
    if (isUtf8()) {
        const Stack<char> text = readAllChars<char>(bytes, charFlags());
        refuseNul(text, text.size() - 1);
        return String::fromUtf8(text.data());
    }
    const Stack<char16_t> text = readAllChars<char16_t>(bytes, charFlags());
    refuseNul(text, text.size() - 1);
    return String::fromUtf16(text.data());
}

TextInputStream& TextInputStream::operator>>(int& value) {
    if (!fromStr(readToken().valueOr(u""), value)) {
        throw Exception(u"Failed to read int from the TextInputStream.");
    }
    return *this;
}

TextInputStream& TextInputStream::operator>>(float& value) {
    if (!fromStr(readToken().valueOr(u""), value)) {
        throw Exception(u"Failed to read float from the TextInputStream.");
    }
    return *this;
}

BinaryInputStream& TextInputStream::attached() const {
    if (!stream) {
        throw Exception(u"Using uninitialized TextInputStream");
    }
    return *stream;
}

void TextInputStream::detectEncoding() {
    for (const ByteOrderMark& mark : BYTE_ORDER_MARKS) {
        if (skipMark(attached(), mark)) {
            if (textEncoding != TextEncoding::AUTODETECT && textEncoding != mark.encoding) {
                throw Exception(mark.mismatch);
            }
            textEncoding = mark.encoding;
            return;
        }
    }
    if (textEncoding == TextEncoding::AUTODETECT) {
        textEncoding = TextEncoding::UTF8;
    }
}

bool TextInputStream::isUtf8() const {
    TAMRIX_CHECK(textEncoding >= TextEncoding::UTF8 && textEncoding <= TextEncoding::UTF16_BE);
    return textEncoding == TextEncoding::UTF8;
}

Flags<ReadChar> TextInputStream::charFlags() const {
    Flags<ReadChar> result;
    result.set(ReadChar::NORMALIZE_NEWLINES, flags.has(Open::NORMALIZE_NEWLINES));
    result.set(ReadChar::BIG_ENDIAN_UNITS, textEncoding == TextEncoding::UTF16_BE);
    return result;
}

Optional<String> TextInputStream::readToken() {
    BinaryInputStream& bytes = attached();
    const Flags<ReadChar> byteOrder = charFlags() & ReadChar::BIG_ENDIAN_UNITS;
    return isUtf8() ? readSpanUtf8(bytes) : readSpanUtf16(bytes, byteOrder);
}

TextOutputStream::TextOutputStream(AutoPtr<BinaryOutputStream>&& stream, const TextEncoding encoding,
                                   const Flags<Open> flags) {
    open(std::move(stream), encoding, flags);
}

TextOutputStream::TextOutputStream(const Path& path, const TextEncoding encoding, const Flags<Open> flags) {
    open(path, encoding, flags);
}

void TextOutputStream::open(AutoPtr<BinaryOutputStream>&& newStream, const TextEncoding encoding,
                            const Flags<Open> flags) {
    stream = std::move(newStream);
    BinaryOutputStream& bytes = attached();
    textEncoding = encoding;
    if (flags.has(Open::WRITE_BOM)) {
        const auto* mark = std::ranges::find(BYTE_ORDER_MARKS, encoding, &ByteOrderMark::encoding);
        TAMRIX_CHECK(mark != std::end(BYTE_ORDER_MARKS));
        bytes.write(mark->bytes.data(), std::ssize(mark->bytes));
    }
}

void TextOutputStream::open(const Path& path, const TextEncoding encoding, const Flags<Open> flags) {
    open(makeAuto<FileOutputStream>(path, fileFlags(flags)), encoding, flags);
}

void TextOutputStream::write(const String& text) {
    BinaryOutputStream& bytes = attached();
    if (text.isEmpty()) {
        return;
    }
    String units = withCrLf(text);
    switch (textEncoding) {
    case TextEncoding::UTF8: {
        const auto encoded = units.toUtf8();
        bytes.write(encoded.cStr(), std::ssize(encoded.view()));
        return;
    }
    case TextEncoding::UTF16_BE:
        for (char16_t& unit : units) {
            unit = static_cast<char16_t>(unit << 8 | unit >> 8);
        }
        [[fallthrough]];
    case TextEncoding::UTF16_LE:
        bytes.write(units.cStr(), int64_t{units.size()} * sizeof(char16_t));
        return;
    case TextEncoding::AUTODETECT:
        break;
    }
    TAMRIX_STOP();
}

void TextOutputStream::flush() {
    attached().flush();
}

void TextOutputStream::close() {
    attached();
    stream.reset();
    textEncoding = TextEncoding::AUTODETECT;
}

TextEncoding TextOutputStream::encoding() const {
    attached();
    return textEncoding;
}

BinaryOutputStream& TextOutputStream::attached() const {
    if (!stream) {
        throw Exception(u"Using uninitialized TextOutputStream");
    }
    return *stream;
}

} // namespace Tamrix::Io
