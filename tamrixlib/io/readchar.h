#pragma once

// Characters, lines and tokens of a byte stream. The templates exist for `char` and `char16_t`.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/stream.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix::Io {

enum class ReadChar {
    /// CR and CR LF are read as LF.
    NORMALIZE_NEWLINES = 1 << 0,
    /// 16-bit units are stored with their high byte first.
    BIG_ENDIAN_UNITS = 1 << 1,
};

/// Nothing at the end. Throws when the stream ends inside a character.
template <typename T>
TAMRIXLIB_API Optional<T> readChar(BinaryInputStream& stream, Flags<ReadChar> flags = {});

/// The characters up to the delimiter, which is consumed, or up to the end. Nothing when the stream held no more.
template <typename T>
TAMRIXLIB_API Optional<Stack<T>> readLine(BinaryInputStream& stream, T delimiter, Flags<ReadChar> flags = {});

/// The next run of characters other than white space. The one character that ends it is consumed.
template <typename T>
TAMRIXLIB_API Optional<Stack<T>> readSpan(BinaryInputStream& stream, Flags<ReadChar> flags = {});

/// The rest of the stream, followed by a NUL.
template <typename T>
TAMRIXLIB_API Stack<T> readAllChars(BinaryInputStream& stream, Flags<ReadChar> flags = {});

/// Throws when one of the first `end` characters is a NUL: text is handed on up to its first NUL, so a text with one
/// would lose the rest without a word.
template <typename T>
TAMRIXLIB_API void refuseNul(const Stack<T>& characters, int64_t end);

// The same, decoded. They throw for a NUL character.
TAMRIXLIB_API Optional<String> readLineUtf8(BinaryInputStream& stream, char delimiter, Flags<ReadChar> flags = {});
TAMRIXLIB_API Optional<String> readLineUtf16(BinaryInputStream& stream, char16_t delimiter, Flags<ReadChar> flags = {});
TAMRIXLIB_API Optional<String> readSpanUtf8(BinaryInputStream& stream, Flags<ReadChar> flags = {});
TAMRIXLIB_API Optional<String> readSpanUtf16(BinaryInputStream& stream, Flags<ReadChar> flags = {});

} // namespace Tamrix::Io
