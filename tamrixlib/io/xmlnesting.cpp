#include "tamrixlib/io/xmlnesting.h"

#include <algorithm>

// The skipping here must end each construct exactly where rapidxml does; what it rejects may be read in any way.

namespace Tamrix::Detail {

namespace {

constexpr std::string_view WHITE_SPACE = " \n\r\t";

void skipTo(std::string_view& text, const size_t position) {
    text.remove_prefix(std::min(position, text.size()));
}

bool skipPrefix(std::string_view& text, const std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    skipTo(text, found ? prefix.size() : 0);
    return found;
}

void skipPast(std::string_view& text, const std::string_view end) {
    skipTo(text, text.find(end));
    skipTo(text, end.size());
}

bool skipSection(std::string_view& text, const std::string_view start, const std::string_view end) {
    const bool found = skipPrefix(text, start);
    if (found) {
        skipPast(text, end);
    }
    return found;
}

/// A ">" between square brackets does not end a document type.
bool skipDocumentType(std::string_view& text) {
    constexpr std::string_view START = "!DOCTYPE";
    if (!text.starts_with(START) || text.find_first_of(WHITE_SPACE, START.size()) != START.size()) {
        return false;
    }
    for (int brackets = 0; !text.empty() && (brackets > 0 || text.front() != '>'); text.remove_prefix(1)) {
        brackets += text.front() == '[' ? 1 : text.front() == ']' && brackets > 0 ? -1 : 0;
    }
    return true;
}

/// Answers whether the tag leaves its element open.
bool skipStartTag(std::string_view& text) {
    skipTo(text, text.find_first_of(" \n\r\t/>"));
    for (skipTo(text, text.find_first_of("=/>")); skipPrefix(text, "="); skipTo(text, text.find_first_of("=/>"))) {
        skipTo(text, text.find_first_not_of(WHITE_SPACE));
        if (!skipSection(text, "\"", "\"")) {
            skipSection(text, "'", "'");
        }
    }
    return text.starts_with('>');
}

} // namespace

bool xmlNestsDeeperThan(std::string_view text, const int limit) {
    int depth = 0;
    for (skipPast(text, "<"); !text.empty() && depth <= limit; skipPast(text, "<")) {
        if (skipSection(text, "/", ">")) {
            --depth;
            continue;
        }
        const bool isElement = !skipSection(text, "?", "?>") && !skipSection(text, "!--", "-->") &&
                               !skipSection(text, "![CDATA[", "]]>") && !skipDocumentType(text) &&
                               !skipSection(text, "!", ">");
        if (isElement && skipStartTag(text)) {
            ++depth;
        }
    }
    return depth > limit;
}

} // namespace Tamrix::Detail
