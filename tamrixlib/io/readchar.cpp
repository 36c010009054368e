#include "tamrixlib/io/readchar.h"

#include "tamrixlib/common/exception.h"

namespace Tamrix::Io {

namespace {

char inHostOrder(const char byte, Flags<ReadChar>) {
    return byte;
}

char16_t inHostOrder(const char16_t unit, const Flags<ReadChar> flags) {
    return flags.has(ReadChar::BIG_ENDIAN_UNITS) ? static_cast<char16_t>(unit << 8 | unit >> 8) : unit;
}

template <typename T>
bool isWhiteSpace(const T character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

template <typename T>
void skipLineFeed(BinaryInputStream& stream, const Flags<ReadChar> flags) {
    T stored = 0;
    const int64_t count = stream.read(&stored, sizeof(T));
    if (count != sizeof(T) || inHostOrder(stored, flags) != '\n') {
        stream.putBack(&stored, count);
    }
}

Optional<String> decode(Optional<Stack<char>> bytes) {
    if (!bytes) {
        return {};
    }
    refuseNul(*bytes, bytes->size());
    bytes->push(0);
    return String::fromUtf8(bytes->data());
}

Optional<String> decode(Optional<Stack<char16_t>> units) {
    if (!units) {
        return {};
    }
    refuseNul(*units, units->size());
    units->push(0);
    return String::fromUtf16(units->data());
}

} // namespace

template <typename T>
void refuseNul(const Stack<T>& characters, const int64_t end) {
    for (int64_t i = 0; i < end; ++i) {
        if (characters[i] == 0) {
            throw Exception(u"The text holds a NUL character, so it is damaged or is no text.");
        }
    }
}

template <typename T>
Optional<T> readChar(BinaryInputStream& stream, const Flags<ReadChar> flags) {
    T stored = 0;
    const int64_t count = stream.eof() ? 0 : stream.read(&stored, sizeof(T));
    if (count == 0) {
        return {};
    }
    if (count != sizeof(T)) {
        throw Exception(u"Io::readChar() - Not enough bytes left in the binary input stream to read a character of the "
                        u"width required!");
    }
    const T character = inHostOrder(stored, flags);
    if (character == '\r' && flags.has(ReadChar::NORMALIZE_NEWLINES)) {
        skipLineFeed<T>(stream, flags);
        return T('\n');
    }
    return character;
}

template <typename T>
Optional<Stack<T>> readLine(BinaryInputStream& stream, const T delimiter, const Flags<ReadChar> flags) {
    Optional<T> character = readChar<T>(stream, flags);
    if (!character) {
        return {};
    }
    Stack<T> line;
    for (; character && *character != delimiter; character = readChar<T>(stream, flags)) {
        line.push(*character);
    }
    return line;
}

template <typename T>
Optional<Stack<T>> readSpan(BinaryInputStream& stream, const Flags<ReadChar> flags) {
    Stack<T> token;
    while (const Optional<T> character = readChar<T>(stream, flags)) {
        if (!isWhiteSpace(*character)) {
            token.push(*character);
        } else if (!token.isEmpty()) {
            break;
        }
    }
    if (token.isEmpty()) {
        return {};
    }
    return token;
}

template <typename T>
Stack<T> readAllChars(BinaryInputStream& stream, const Flags<ReadChar> flags) {
    Stack<T> characters;
    while (const Optional<T> character = readChar<T>(stream, flags)) {
        characters.push(*character);
    }
    characters.push(0);
    return characters;
}

template Optional<char> readChar(BinaryInputStream&, Flags<ReadChar>);
template Optional<char16_t> readChar(BinaryInputStream&, Flags<ReadChar>);
template Optional<Stack<char>> readLine(BinaryInputStream&, char, Flags<ReadChar>);
template Optional<Stack<char16_t>> readLine(BinaryInputStream&, char16_t, Flags<ReadChar>);
template Optional<Stack<char>> readSpan(BinaryInputStream&, Flags<ReadChar>);
template Optional<Stack<char16_t>> readSpan(BinaryInputStream&, Flags<ReadChar>);
template void refuseNul(const Stack<char>&, int64_t);
template void refuseNul(const Stack<char16_t>&, int64_t);
template Stack<char> readAllChars(BinaryInputStream&, Flags<ReadChar>);
template Stack<char16_t> readAllChars(BinaryInputStream&, Flags<ReadChar>);

Optional<String> readLineUtf8(BinaryInputStream& stream, const char delimiter, const Flags<ReadChar> flags) {
    return decode(readLine(stream, delimiter, flags));
}

Optional<String> readLineUtf16(BinaryInputStream& stream, const char16_t delimiter, const Flags<ReadChar> flags) {
    return decode(readLine(stream, delimiter, flags));
}

Optional<String> readSpanUtf8(BinaryInputStream& stream, const Flags<ReadChar> flags) {
    return decode(readSpan<char>(stream, flags));
}

Optional<String> readSpanUtf16(BinaryInputStream& stream, const Flags<ReadChar> flags) {
    return decode(readSpan<char16_t>(stream, flags));
}

} // namespace Tamrix::Io
