#pragma once

// Comma-separated tables. A field that holds a comma, a quote or a line end is quoted, with its quotes doubled.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/io/textstream.h"

namespace Tamrix::Io {

/// Reads the whole text at construction. No text is malformed to it.
class TAMRIXLIB_API CsvReader : public Object {
public:
    explicit CsvReader(AutoPtr<TextInputStream>&& stream);
    explicit CsvReader(const Path& path, TextEncoding encoding = TextEncoding::AUTODETECT);

    /// The fields of the next row, or nothing at the end. An empty field that ends a row is dropped.
    Optional<Stack<String>> readRow();

private:
    /// The next character; NUL at the end.
    char16_t peek() const;
    Optional<String> readField();
    String readQuoted();
    String readUnquoted();

    String text;
    int position = 0;
};

class TAMRIXLIB_API CsvWriter : public Object {
public:
    /// Rewrites the file, starting with a byte-order mark.
    explicit CsvWriter(const Path& path, TextEncoding encoding = TextEncoding::UTF8);
    explicit CsvWriter(AutoPtr<TextOutputStream>&& stream);

    void write(ArrayView<const String> row);

private:
    AutoPtr<TextOutputStream> stream;
};

} // namespace Tamrix::Io
