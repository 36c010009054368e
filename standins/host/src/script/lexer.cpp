#include "standins/host/src/script/lexer.h"

#include "standins/host/src/core/lettercase.h"
#include "standins/host/src/script/error.h"

namespace HostStandin::Script {
namespace {

using Kind = Token::Kind;

/// Longer symbols come first, so that they win over their own beginnings.
constexpr std::string_view SYMBOLS[] = {"#(", "==", "!=", "<=", ">=", "<", ">", "=", "+", "-",
                                        "*",  "/",  "(",  ")",  "[",  "]", ",", ".", "&"};
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isDigit(const char c) {
    return c >= '0' && c <= '9';
}

bool startsWord(const char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool continuesWord(const char c) {
    return startsWord(c) || isDigit(c);
}

class Lexer {
public:
    explicit Lexer(const std::string_view source) : rest(source) { accept(BYTE_ORDER_MARK); }

    Token next() {
        const bool followsSpace = skipBlanksAndComment();
        Token token{Kind::END, {}, line, followsSpace};
        if (rest.empty()) {
            return token;
        }
        if (peek() == '\n' || peek() == ';') {
            token.kind = Kind::SEPARATOR;
            token.text = take();
        } else if (isDigit(peek()) || (peek() == '.' && isDigit(peek(1)))) {
            readNumber(token);
        } else if (accept("\"")) {
            token.kind = Kind::STRING;
            token.text = readString();
        } else if (peek() == '#' && continuesWord(peek(1))) {
            take();
            token.kind = Kind::NAME;
            token.text = takeWhile(continuesWord);
        } else if (startsWord(peek())) {
            token.text = takeWhile(continuesWord);
            token.kind = accept(":") ? Kind::KEY : Kind::IDENTIFIER;
        } else {
            token.kind = Kind::SYMBOL;
            token.text = readSymbol();
        }
        return token;
    }

private:
    char peek(const std::size_t ahead = 0) const { return ahead < rest.size() ? rest[ahead] : '\0'; }

    char take() {
        const char c = rest.front();
        rest.remove_prefix(1);
        line += c == '\n';
        return c;
    }

    bool accept(const std::string_view text) {
        const bool found = rest.starts_with(text);
        if (found) {
            rest.remove_prefix(text.size());
        }
        return found;
    }

    std::string takeWhile(bool (*matches)(char)) {
        std::string text;
        while (!rest.empty() && matches(peek())) {
            text += take();
        }
        return text;
    }

    bool skipBlanksAndComment() {
        const std::size_t before = rest.size();
        takeWhile([](const char c) { return c == ' ' || c == '\t' || c == '\r'; });
        if (accept("--")) {
            takeWhile([](const char c) { return c != '\n'; });
        }
        return rest.size() != before;
    }

    void readNumber(Token& token) {
        token.kind = Kind::INTEGER;
        token.text = takeWhile(isDigit);
        if (accept(".")) {
            token.kind = Kind::FLOAT;
            token.text += "." + takeWhile(isDigit);
        }
        const std::size_t exponentPrefix = peek(1) == '-' || peek(1) == '+' ? 2 : 1;
        if ((peek() == 'e' || peek() == 'E') && isDigit(peek(exponentPrefix))) {
            token.kind = Kind::FLOAT;
            token.text += rest.substr(0, exponentPrefix);
            rest.remove_prefix(exponentPrefix);
            token.text += takeWhile(isDigit);
        }
        if (continuesWord(peek())) {
            throw Error{"syntax error: \"" + token.text + takeWhile(continuesWord) + "\" is not a number", line};
        }
    }

    std::string readString() {
        const int firstLine = line;
        std::string text;
        while (!accept("\"")) {
            if (rest.empty()) {
                throw Error{"syntax error: the string has no closing quote", firstLine};
            }
            text += readStringCharacter();
        }
        return text;
    }

    /// A backslash that begins no escape stands for itself, as in "C:\maps".
    char readStringCharacter() {
        constexpr std::pair<std::string_view, char> ESCAPES[] = {
            {"\\\"", '"'}, {"\\\\", '\\'}, {"\\n", '\n'}, {"\\r", '\r'}, {"\\t", '\t'}};
        for (const auto& [escape, meaning] : ESCAPES) {
            if (accept(escape)) {
                return meaning;
            }
        }
        return take();
    }

    std::string readSymbol() {
        for (const std::string_view symbol : SYMBOLS) {
            if (accept(symbol)) {
                return std::string(symbol);
            }
        }
        const std::string what = peek() > ' ' ? "\"" + std::string(1, peek()) + "\"" : "control character";
        throw Error{"syntax error: unexpected " + what, line};
    }

    std::string_view rest;
    int line = 1;
};

} // namespace

std::vector<Token> tokenize(const std::string_view source) {
    Lexer lexer(source);
    std::vector<Token> tokens;
    do {
        tokens.push_back(lexer.next());
    } while (tokens.back().kind != Kind::END);
    return tokens;
}

std::string folded(const std::string_view name) {
    return lowerCase(std::string(name));
}

} // namespace HostStandin::Script
