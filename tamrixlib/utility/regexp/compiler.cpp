#include "tamrixlib/utility/regexp/program.h"

#include "tamrixlib/utility/optional.h"

#include <algorithm>
#include <regex>

namespace Tamrix::Detail::Regex {

namespace {

namespace Errors = std::regex_constants;

/// Groups are the only recursion, here and in the matcher.
constexpr int MAX_NESTING = 200;

/// Counted repetition copies code, so a short pattern can ask for a lot of it.
constexpr int MAX_CODE_SIZE = 1 << 20;

constexpr int UNBOUNDED = std::numeric_limits<int>::max();

void require(const bool condition, const Errors::error_type error) {
    if (!condition) {
        throw std::regex_error(error);
    }
}

void append(Code& code, const Code& more) {
    require(code.size() + more.size() <= MAX_CODE_SIZE, Errors::error_space);
    code.pushAll(more);
}

UnitSet lineEnds() {
    return {{u'\n', u'\n'}, {u'\r', u'\r'}, {0x2028, 0x2029}};
}

/// The set that a backslash makes of the letter, if any.
Optional<UnitSet> classEscape(const char16_t letter) {
    switch (letter) {
    case u'd':
        return UnitSet{{u'0', u'9'}};
    case u'w':
        return UnitSet::wordUnits();
    case u's':
        return UnitSet{{u'\t', u'\r'},   {u' ', u' '},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
                       {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
    case u'D':
    case u'W':
    case u'S':
        return classEscape(letter - u'A' + u'a')->complement();
    default:
        return {};
    }
}

/// A recursive-descent parser that writes code as it goes.
class Compiler {
public:
    explicit Compiler(const std::u16string_view pattern) : rest(pattern) {}

    Program run() && {
        program.code = captureGroup();
        require(rest.empty(), Errors::error_paren);
        require(highestBackreference < program.groupRegisters.size(), Errors::error_backref);
        program.code.push({Op::ACCEPT});
        return std::move(program);
    }

private:
    bool isAtOneOf(const std::u16string_view units) const {
        return !rest.empty() && units.find(rest.front()) != units.npos;
    }

    bool accept(const std::u16string_view text) {
        const bool isThere = rest.starts_with(text);
        rest.remove_prefix(isThere ? text.size() : 0);
        return isThere;
    }

    char16_t take(const Errors::error_type errorAtEnd) {
        require(!rest.empty(), errorAtEnd);
        const char16_t unit = rest.front();
        rest.remove_prefix(1);
        return unit;
    }

    Optional<int> number() {
        Optional<int> value;
        while (isAtOneOf(u"0123456789")) {
            value = value.valueOr(0) * 10 + (take(Errors::error_badbrace) - u'0');
            require(*value <= MAX_CODE_SIZE, Errors::error_space);
        }
        return value;
    }

    Code alternatives() {
        require(++nesting <= MAX_NESTING, Errors::error_stack);
        Code code;
        Stack<int> exits;
        Code branch = sequence();
        for (; accept(u"|"); branch = sequence()) {
            code.push({Op::PREFER_NEXT, branch.size() + 2});
            append(code, branch);
            exits.push(code.size());
            code.push({Op::JUMP});
        }
        append(code, branch);
        for (const int exit : exits) {
            code[exit].operand = code.size() - exit;
        }
        --nesting;
        return code;
    }

    Code sequence() {
        Code code;
        while (!rest.empty() && !isAtOneOf(u"|)")) {
            append(code, term());
        }
        return code;
    }

    Code term() {
        static constexpr std::pair<std::u16string_view, Op> ASSERTIONS[] = {
            {u"^", Op::TEXT_START}, {u"$", Op::TEXT_END}, {u"\\b", Op::WORD_BOUNDARY}, {u"\\B", Op::NOT_WORD_BOUNDARY}};
        for (const auto& [text, op] : ASSERTIONS) {
            if (accept(text)) {
                return {{op}};
            }
        }
        const int firstGroup = program.groupRegisters.size();
        Code code = atom();
        const Optional<Range<int>> count = quantifier();
        if (!count) {
            return code;
        }
        // Every round starts without the captures of the round before.
        Code round;
        for (const int start : program.groupRegisters.view().subView(firstGroup)) {
            round.push({Op::CLEAR, start + 1});
        }
        append(round, code);
        return repeat(round, *count, accept(u"?") ? Op::PREFER_JUMP : Op::PREFER_NEXT);
    }

    Optional<Range<int>> quantifier() {
        static constexpr std::pair<std::u16string_view, Range<int>> SHORTHANDS[] = {
            {u"*", {0, UNBOUNDED}}, {u"+", {1, UNBOUNDED}}, {u"?", {0, 1}}};
        for (const auto& [text, count] : SHORTHANDS) {
            if (accept(text)) {
                return count;
            }
        }
        if (!accept(u"{")) {
            return {};
        }
        const Optional<int> least = number();
        require(least.hasValue(), Errors::error_badbrace);
        const int most = accept(u",") ? number().valueOr(UNBOUNDED) : *least;
        require(accept(u"}"), Errors::error_brace);
        require(*least <= most, Errors::error_badbrace);
        return Range<int>{*least, most};
    }

    /// `choice` decides between one more round, which comes next, and the jump out of the repetition.
    Code repeat(const Code& round, const Range<int> count, const Op choice) {
        Code code;
        for (int i = 0; i < count.min; ++i) {
            append(code, round);
        }

        const int roundStart = program.registerCount++;
        Code optionalRound = {{choice}, {Op::SAVE, roundStart}};
        append(optionalRound, round);
        optionalRound.push({Op::REQUIRE_PROGRESS, roundStart});
        if (count.max == UNBOUNDED) {
            optionalRound.push({Op::JUMP, -optionalRound.size()});
        }

        const int firstChoice = code.size();
        for (int i = 0; i < (count.max == UNBOUNDED ? 1 : count.size()); ++i) {
            append(code, optionalRound);
        }
        for (int i = firstChoice; i < code.size(); i += optionalRound.size()) {
            code[i].operand = code.size() - i;
        }
        return code;
    }

    Code atom() {
        require(!isAtOneOf(u"*+?{"), Errors::error_badrepeat);
        switch (const char16_t unit = take(Errors::error_paren)) {
        case u'.':
            return consume(lineEnds().complement());
        case u'[':
            return consume(bracketSet());
        case u'(':
            return group();
        case u'\\':
            return escape();
        default:
            return {{Op::UNIT, unit}};
        }
    }

    Code consume(UnitSet set) {
        program.sets.push(std::move(set));
        return {{Op::SET, program.sets.size() - 1}};
    }

    Code group() {
        Code code;
        if (accept(u"?:")) {
            code = alternatives();
        } else if (accept(u"?=")) {
            code = lookahead(Op::LOOKAHEAD);
        } else if (accept(u"?!")) {
            code = lookahead(Op::NEGATIVE_LOOKAHEAD);
        } else {
            code = captureGroup();
        }
        require(accept(u")"), Errors::error_paren);
        return code;
    }

    Code lookahead(const Op kind) {
        Code code = {{kind}};
        append(code, alternatives());
        code.push({Op::END_LOOKAHEAD});
        code.front().operand = code.size();
        return code;
    }

    Code captureGroup() {
        const int start = program.groupRegisters.push(program.registerCount);
        program.registerCount += 2;
        Code code = {{Op::SAVE, start}};
        append(code, alternatives());
        code.push({Op::SAVE, start + 1});
        return code;
    }

    Code escape() {
        if (isAtOneOf(u"123456789")) {
            const int group = *number();
            highestBackreference = std::max(highestBackreference, group);
            return {{Op::BACKREFERENCE, group}};
        }
        const char16_t letter = take(Errors::error_escape);
        Optional<UnitSet> set = classEscape(letter);
        return set ? consume(std::move(*set)) : Code{{Op::UNIT, escapedUnit(letter)}};
    }

    int escapedUnit(const char16_t letter) {
        constexpr std::u16string_view CONTROL_LETTERS = u"0btnvfr";
        constexpr char16_t CONTROL_UNITS[] = u"\0\b\t\n\v\f\r";
        if (const std::size_t index = CONTROL_LETTERS.find(letter); index != CONTROL_LETTERS.npos) {
            return CONTROL_UNITS[index];
        }
        if (letter == u'c') {
            return take(Errors::error_escape) % 32;
        }
        return letter == u'x' ? hexadecimal(2) : (letter == u'u' ? hexadecimal(4) : letter);
    }

    int hexadecimal(const int digitCount) {
        int value = 0;
        for (int i = 0; i < digitCount; ++i) {
            require(isAtOneOf(u"0123456789abcdefABCDEF"), Errors::error_escape);
            const char16_t digit = take(Errors::error_escape);
            value = value * 16 + (digit <= u'9' ? digit - u'0' : 10 + digit - (digit < u'a' ? u'A' : u'a'));
        }
        return value;
    }

    UnitSet bracketSet() {
        const bool isNegated = accept(u"^");
        UnitSet set;
        while (!accept(u"]")) {
            const Optional<int> first = bracketUnit(set);
            if (!first) {
                continue;
            }
            const bool isRange = !rest.starts_with(u"-]") && accept(u"-");
            const Optional<int> last = isRange ? bracketUnit(set) : first;
            require(last && *first <= *last, Errors::error_range);
            set.add({{*first, *last}});
        }
        return isNegated ? set.complement() : set;
    }

    /// The next unit between brackets. A class such as \d is added to the set instead.
    Optional<int> bracketUnit(UnitSet& set) {
        if (!accept(u"\\")) {
            return take(Errors::error_brack);
        }
        const char16_t letter = take(Errors::error_escape);
        if (const Optional<UnitSet> members = classEscape(letter)) {
            set.add(*members);
            return {};
        }
        return escapedUnit(letter);
    }

    std::u16string_view rest;
    Program program;
    int nesting = 0;
    int highestBackreference = 0;
};

} // namespace

Program compile(const std::u16string_view pattern) {
    return Compiler(pattern).run();
}

} // namespace Tamrix::Detail::Regex
