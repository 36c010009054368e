#include "standins/host/src/script/parser.h"

#include "standins/host/src/script/error.h"
#include "standins/host/src/script/globals.h"
#include "standins/host/src/script/lexer.h"
#include "standins/host/src/script/nesting.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace HostStandin::Script {
namespace {

using Kind = Token::Kind;
using Syntax::Tree;
using Words = std::span<const std::string_view>;

constexpr int MAX_NESTING = 200;

constexpr std::string_view COMPARISONS[] = {"==", "!=", "<", "<=", ">", ">="};
constexpr std::string_view SUMS[] = {"+", "-"};
constexpr std::string_view PRODUCTS[] = {"*", "/"};
constexpr std::string_view OR[] = {"or"};
constexpr std::string_view AND[] = {"and"};

/// Words that name no variable. Those of constructs that we lack are here too, so that they fail as syntax.
constexpr std::string_view RESERVED[] = {
    "and", "animate", "as",    "at",  "by", "case",   "catch",  "collect", "do", "else", "fn",    "for",   "global",
    "if",  "in",      "local", "not", "or", "return", "struct", "then",    "to", "try",  "where", "while", "with"};

std::optional<Value> constantNamed(const std::string& word) {
    if (word == "true" || word == "on") {
        return Value(true);
    }
    if (word == "false" || word == "off") {
        return Value(false);
    }
    return word == "undefined" ? std::optional(Value()) : std::nullopt;
}

class Parser {
public:
    explicit Parser(const std::string_view source) : tokens(tokenize(source)) {}

    Tree script() {
        Syntax::Block block = steps();
        if (peek().kind != Kind::END) {
            fail("the end of the line");
        }
        return make(1, std::move(block));
    }

private:
    static Tree make(const int line, Syntax::Expression::Form form) {
        return std::make_shared<Syntax::Expression>(std::move(form), line);
    }

    const Token& peek(const std::size_t ahead = 0) const {
        return tokens[std::min(position + ahead, tokens.size() - 1)];
    }

    const Token& take() { return tokens[position++]; }

    bool sees(const std::string_view word, const std::size_t ahead = 0) const {
        const Token& token = peek(ahead);
        return (token.kind == Kind::SYMBOL || token.kind == Kind::IDENTIFIER) && folded(token.text) == word;
    }

    bool seesAny(const Words words) const {
        return std::ranges::any_of(words, [this](const std::string_view word) { return sees(word); });
    }

    bool accept(const std::string_view word) {
        const bool found = sees(word);
        position += found;
        return found;
    }

    void skipSeparators() {
        while (peek().kind == Kind::SEPARATOR) {
            take();
        }
    }

    /// Where an expression cannot end, it goes on in the next line.
    void skipLineBreaks() {
        while (peek().kind == Kind::SEPARATOR && peek().text == "\n") {
            take();
        }
    }

    bool acceptAfterLineBreaks(const std::string_view word) {
        const std::size_t before = position;
        skipLineBreaks();
        if (accept(word)) {
            return true;
        }
        position = before;
        return false;
    }

    void expect(const std::string_view word) {
        if (!acceptAfterLineBreaks(word)) {
            fail("\"" + std::string(word) + "\"");
        }
    }

    [[noreturn]] void fail(const std::string& expected) const {
        const Token& token = peek();
        const std::string found = token.kind == Kind::END ? "the end of the script"
                                  : token.text == "\n"    ? "the end of the line"
                                                          : "\"" + token.text + "\"";
        throw Error{"syntax error: expected " + expected + " but found " + found, token.line};
    }

    bool seesVariable() const {
        return peek().kind == Kind::IDENTIFIER && !seesAny(RESERVED) && !constantNamed(folded(peek().text));
    }

    Identifier variableName() {
        if (!seesVariable()) {
            fail("a name");
        }
        return Identifier(take().text);
    }

    Syntax::Block steps() {
        Syntax::Block block;
        for (skipSeparators(); peek().kind != Kind::END && !sees(")"); skipSeparators()) {
            block.steps.push_back(expression());
            if (peek().kind != Kind::SEPARATOR && peek().kind != Kind::END && !sees(")")) {
                fail("the end of the line");
            }
        }
        return block;
    }

    Tree expression() {
        skipLineBreaks();
        const int line = peek().line;
        const Nesting nesting(depth, MAX_NESTING, line);
        if (accept("if")) {
            return make(line, conditional());
        }
        if (accept("for")) {
            return make(line, loop());
        }
        if (accept("at")) {
            expect("time");
            return make(line, Syntax::AtTime{argument(), expression()});
        }
        if (accept("animate")) {
            return make(line, Syntax::Animate{argument(), expression()});
        }
        if (accept("fn")) {
            return make(line, function());
        }
        if (accept("local")) {
            return make(line,
                        Syntax::Local{variableName(), accept("=") ? expression() : make(line, Syntax::Literal{})});
        }
        if (accept("return")) {
            return make(line, Syntax::Return{expression()});
        }
        return assignment();
    }

    Syntax::If conditional() {
        Tree condition = expression();
        if (acceptAfterLineBreaks("do")) {
            return {condition, expression(), nullptr};
        }
        expect("then");
        return {condition, expression(), acceptAfterLineBreaks("else") ? expression() : nullptr};
    }

    Syntax::For loop() {
        Syntax::For result;
        result.variable = variableName();
        if (!accept("in") && !accept("=")) {
            fail("\"=\" or \"in\"");
        }
        result.source = expression();
        if (accept("to")) {
            result.last = expression();
        }
        expect("do");
        result.body = expression();
        return result;
    }

    Syntax::Function function() {
        Syntax::Function result;
        result.name = variableName();
        while (!accept("=")) {
            result.parameters.push_back(variableName());
        }
        result.body = expression();
        return result;
    }

    Tree assignment() {
        Tree target = chain(OR, &Parser::conjunction);
        if (!accept("=")) {
            return target;
        }
        if (!target->as<Syntax::Variable>() && !target->as<Syntax::Property>() && !target->as<Syntax::Index>()) {
            throw Error{"syntax error: the left side of \"=\" cannot be assigned to", target->line};
        }
        return make(target->line, Syntax::Assignment{target, expression()});
    }

    /// Operands joined from left to right by operators of one rank.
    Tree chain(const Words operators, Tree (Parser::*operandOfRank)()) {
        Tree left = (this->*operandOfRank)();
        for (int length = 1; seesAny(operators); ++length) {
            const Token& operation = take();
            Nesting::check(length, MAX_NESTING, operation.line);
            skipLineBreaks();
            left = make(operation.line, joined(folded(operation.text), left, (this->*operandOfRank)()));
        }
        return left;
    }

    static Syntax::Expression::Form joined(const std::string& operation, Tree left, Tree right) {
        if (operation == "and" || operation == "or") {
            return Syntax::Logical{operation == "and", std::move(left), std::move(right)};
        }
        const Operator binaryOperator = *operatorNamed(operation);
        const int leftLevels = arithmeticLevels(*left);
        const int rightLevels = arithmeticLevels(*right);
        const int levels =
            binaryOperator <= Operator::DIVIDE && leftLevels && rightLevels ? 1 + std::max(leftLevels, rightLevels) : 0;
        return Syntax::Binary{binaryOperator, std::move(left), std::move(right), levels};
    }

    static int arithmeticLevels(const Syntax::Expression& operand) {
        if (const auto* literal = operand.as<Syntax::Literal>()) {
            return literal->value.isNumber() ? 1 : 0;
        }
        if (operand.as<Syntax::Variable>()) {
            return 1;
        }
        const auto* binary = operand.as<Syntax::Binary>();
        return binary ? binary->arithmeticLevels : 0;
    }

    Tree conjunction() { return chain(AND, &Parser::negation); }

    Tree negation() {
        const int line = peek().line;
        return accept("not") ? make(line, Syntax::Unary{Syntax::Unary::Operation::NOT, comparison()}) : comparison();
    }

    Tree comparison() { return chain(COMPARISONS, &Parser::sum); }
    Tree sum() { return chain(SUMS, &Parser::product); }
    Tree product() { return chain(PRODUCTS, &Parser::conversion); }

    Tree conversion() {
        const int line = peek().line;
        Tree value = accept("-") ? make(line, Syntax::Unary{Syntax::Unary::Operation::NEGATE, call()}) : call();
        if (accept("as")) {
            expect("string");
            return make(line, Syntax::Unary{Syntax::Unary::Operation::AS_STRING, value});
        }
        return value;
    }

    bool seesArgument() const {
        switch (peek().kind) {
        case Kind::SEPARATOR:
        case Kind::END:
            return false;
        case Kind::IDENTIFIER:
            return !seesAny(RESERVED);
        case Kind::SYMBOL:
            return sees("(") || sees("[") || sees("#(") || sees("&") ||
                   (sees("-") && peek().followsSpace && !peek(1).followsSpace && peek(1).kind != Kind::SEPARATOR);
        default:
            return true;
        }
    }

    Tree call() {
        Tree head = operand();
        if (!seesArgument() || !(head->as<Syntax::Variable>() || head->as<Syntax::Property>())) {
            return head;
        }
        Syntax::Call result{head, {}, {}};
        while (seesArgument()) {
            if (peek().kind == Kind::KEY) {
                std::string key = take().text;
                result.keyArguments.emplace_back(std::move(key), argument());
            } else {
                result.arguments.push_back(argument());
            }
        }
        return make(head->line, std::move(result));
    }

    Tree argument() {
        const int line = peek().line;
        if (accept("&")) {
            return make(line, Syntax::Reference{variableName()});
        }
        return accept("-") ? make(line, Syntax::Unary{Syntax::Unary::Operation::NEGATE, operand()}) : operand();
    }

    Tree operand() {
        Tree result = primary();
        for (int length = 1;; ++length) {
            const int line = peek().line;
            Nesting::check(length, MAX_NESTING, line);
            if (accept(".")) {
                if (peek().kind != Kind::IDENTIFIER) {
                    fail("the name of a property");
                }
                std::string name = take().text;
                std::string key = folded(name);
                result = make(line, Syntax::Property{result, std::move(name), std::move(key)});
            } else if (!peek().followsSpace && accept("[")) {
                result = make(line, Syntax::Index{result, expression()});
                expect("]");
            } else if (sees("(") && sees(")", 1) && !result->as<Syntax::Literal>()) {
                position += 2;
                result = make(line, Syntax::Call{result, {}, {}});
            } else {
                return result;
            }
        }
    }

    Tree primary() {
        const Token& token = peek();
        if (std::optional<Value> value = literal(token)) {
            take();
            return make(token.line, Syntax::Literal{std::move(*value)});
        }
        if (seesVariable()) {
            Identifier name(take().text);
            const Value* hostFunction = fixedHostGlobal(name.key);
            return make(token.line, Syntax::Variable{std::move(name), hostFunction});
        }
        if (accept("(")) {
            Syntax::Block block = steps();
            if (!accept(")")) {
                throw Error{"syntax error: this \"(\" is never closed", token.line};
            }
            return make(token.line, std::move(block));
        }
        if (accept("#(")) {
            return make(token.line, Syntax::Array{list(")")});
        }
        if (accept("[")) {
            Syntax::Point point{list("]")};
            if (point.coordinates.size() != 2 && point.coordinates.size() != 3) {
                throw Error{"syntax error: a point has two or three coordinates", token.line};
            }
            return make(token.line, std::move(point));
        }
        fail("a value");
    }

    std::vector<Tree> list(const std::string_view closer) {
        std::vector<Tree> items;
        if (!acceptAfterLineBreaks(closer)) {
            do {
                items.push_back(expression());
            } while (acceptAfterLineBreaks(","));
            expect(closer);
        }
        return items;
    }

    static std::optional<Value> literal(const Token& token) {
        switch (token.kind) {
        case Kind::INTEGER:
            return number<Integer>(token);
        case Kind::FLOAT:
            return number<double>(token);
        case Kind::STRING:
            return Value(token.text);
        case Kind::NAME:
            return Value(Name{folded(token.text)});
        case Kind::IDENTIFIER:
            return constantNamed(folded(token.text));
        default:
            return std::nullopt;
        }
    }

    template <class T>
    static Value number(const Token& token) {
        T result{};
        if (std::from_chars(token.text.data(), token.text.data() + token.text.size(), result).ec != std::errc()) {
            throw Error{"the number " + token.text + " is out of range", token.line};
        }
        return result;
    }

    const std::vector<Token> tokens;
    std::size_t position = 0;
    int depth = 0;
};

} // namespace

Syntax::Tree parse(const std::string_view source) {
    return Parser(source).script();
}

} // namespace HostStandin::Script
