#include "tamrixlib/io/csv.h"

#include <algorithm>

namespace Tamrix::Io {

namespace {

String escapeField(const String& field) {
    if (field.findFirstOf(u"\",\n") == String::nPos) {
        return field;
    }
    String escaped = field;
    escaped.replaceAll(u"\"", u"\"\"");
    return escaped.quoted();
}

} // namespace

CsvReader::CsvReader(AutoPtr<TextInputStream>&& stream) : text(stream->readAll()) {}

CsvReader::CsvReader(const Path& path, const TextEncoding encoding)
    : text(TextInputStream(path, encoding, TextInputStream::Open::NORMALIZE_NEWLINES).readAll()) {}

Optional<Stack<String>> CsvReader::readRow() {
    Stack<String> row;
    while (Optional<String> field = readField()) {
        row.push(std::move(*field));
        if (peek() == u',') {
            ++position;
        }
    }
    if (position < text.size()) {
        ++position;
    }
    if (row.isEmpty() && peek() == 0) {
        return {};
    }
    return row;
}

char16_t CsvReader::peek() const {
    return position < text.size() ? text[position] : 0;
}

Optional<String> CsvReader::readField() {
    String field = peek() == u'"' ? readQuoted() : readUnquoted();
    if (field.isEmpty() && peek() != u',') {
        return {};
    }
    return field;
}

String CsvReader::readQuoted() {
    String field;
    for (++position; peek() != 0; ++position) {
        if (peek() == u'"') {
            ++position;
            if (peek() != u'"') {
                break;
            }
        }
        field += peek();
    }
    return field;
}

String CsvReader::readUnquoted() {
    const int start = position;
    position = std::min(text.findFirstOf(u",\n", start), text.size());
    return text.getSubstr(start, position - start);
}

CsvWriter::CsvWriter(const Path& path, const TextEncoding encoding)
    : CsvWriter(makeAuto<TextOutputStream>(
          path, encoding, Flags(TextOutputStream::Open::TRUNCATE, TextOutputStream::Open::WRITE_BOM))) {}

CsvWriter::CsvWriter(AutoPtr<TextOutputStream>&& stream) : stream(std::move(stream)) {}

void CsvWriter::write(const ArrayView<const String> row) {
    Stack<String> fields;
    for (const String& field : row) {
        fields.push(escapeField(field));
    }
    stream->write(String::join(fields, u",") + u'\n');
}

} // namespace Tamrix::Io
