#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/readchar.h"
#include "tamrixlib/io/stream.h"

namespace Tamrix::Io {

enum class TextEncoding {
    UTF8 = 0,
    UTF16_LE = 1,
    UTF16_BE = 2,
    /// For reading only: what the byte-order mark says, and UTF-8 when there is none.
    AUTODETECT = 3,
};

/// Decodes a byte stream, which it owns.
class TAMRIXLIB_API TextInputStream : public Object {
public:
    enum class Open {
        /// CR and CR LF are read as LF.
        NORMALIZE_NEWLINES = 1 << 0,
    };

    TextInputStream() = default;
    /// Consumes a byte-order mark, and throws when it contradicts the encoding.
    TextInputStream(AutoPtr<BinaryInputStream>&& stream, TextEncoding encoding, Flags<Open> flags);
    TextInputStream(const Path& path, TextEncoding encoding, Flags<Open> flags);

    /// Never AUTODETECT.
    TextEncoding encoding() const;

    /// The next line without its LF, or nothing at the end. These two throw for a NUL character.
    Optional<String> readLine();
    String readAll();

    /// Reads the number with which the next token begins, and throws when there is none.
    TextInputStream& operator>>(int& value);
    TextInputStream& operator>>(float& value);

private:
    BinaryInputStream& attached() const;
    void detectEncoding();
    bool isUtf8() const;
    Flags<ReadChar> charFlags() const;
    Optional<String> readToken();

    AutoPtr<BinaryInputStream> stream;
    TextEncoding textEncoding = TextEncoding::AUTODETECT;
    Flags<Open> flags;
};

/// Encodes text into a byte stream, which it owns. Lines end with CR LF.
class TAMRIXLIB_API TextOutputStream : public Object {
public:
    enum class Open {
        APPEND = 1 << 0,
        /// Names the default: the file is rewritten.
        TRUNCATE = 1 << 1,
        /// Starts with a byte-order mark, also when appending.
        WRITE_BOM = 1 << 2,
    };

    TextOutputStream() = default;
    TextOutputStream(AutoPtr<BinaryOutputStream>&& stream, TextEncoding encoding, Flags<Open> flags);
    TextOutputStream(const Path& path, TextEncoding encoding, Flags<Open> flags);

    /// Replaces the stream that was attached before.
    void open(AutoPtr<BinaryOutputStream>&& newStream, TextEncoding encoding, Flags<Open> flags);
    void open(const Path& path, TextEncoding encoding, Flags<Open> flags);

    void write(const String& text);
    void flush();
    /// Destroys the byte stream. Flush first to learn whether the last bytes could be written.
    void close();

    bool isOpen() const { return static_cast<bool>(stream); }
    TextEncoding encoding() const;

private:
    BinaryOutputStream& attached() const;

    AutoPtr<BinaryOutputStream> stream;
    TextEncoding textEncoding = TextEncoding::AUTODETECT;
};

} // namespace Tamrix::Io
