#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace HostStandin::Script {

struct Token {
    enum class Kind {
        INTEGER,
        FLOAT,
        STRING,
        IDENTIFIER,
        NAME,      ///< #name
        KEY,       ///< key:
        SYMBOL,    ///< An operator or a bracket.
        SEPARATOR, ///< A line break or a semicolon.
        END,
    };

    Kind kind;
    /// Without quotes, escapes, the # of a name or the colon of a key.
    std::string text;
    int line;
    /// Tells `f -1` from `a - 1` and `f [1,2]` from `a[1]`.
    bool followsSpace;
};

/// Splits UTF-8 text into tokens, the last of which is END. Throws Error.
std::vector<Token> tokenize(std::string_view source);

/// The form in which names are compared: scripts ignore case.
std::string folded(std::string_view name);

} // namespace HostStandin::Script
