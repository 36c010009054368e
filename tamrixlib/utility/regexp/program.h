#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/range.h"

// Regular expressions are compiled for a small backtracking machine of our own. The standard library's matcher
// recurses once per character, which overflows the stack on a long path; this one keeps its choices on the heap.

namespace Tamrix::Detail::Regex {

/// An instruction that cannot be met takes the machine back to its latest choice.
enum class Op {
    UNIT,          ///< Consumes the code unit given as operand.
    SET,           ///< Consumes a unit of the set with that index.
    BACKREFERENCE, ///< Consumes the text of the group with that number.

    TEXT_START,
    TEXT_END,
    WORD_BOUNDARY,
    NOT_WORD_BOUNDARY,

    // The operand is the distance to another instruction, so that code can be moved and repeated.
    JUMP,
    PREFER_NEXT,        ///< Goes on, and jumps if that fails.
    PREFER_JUMP,        ///< Jumps, and goes on if that fails.
    LOOKAHEAD,          ///< Jumps if the code that follows, up to its END_LOOKAHEAD, matches here.
    NEGATIVE_LOOKAHEAD, ///< Jumps if it does not.

    // The operand is a register, which holds a position in the text.
    SAVE,
    CLEAR,
    REQUIRE_PROGRESS, ///< Fails at the saved position, which ends a loop that consumes nothing.

    END_LOOKAHEAD,
    ACCEPT,
};

struct Instruction {
    Op op;
    int operand = 0;
};

using Code = Stack<Instruction>;

class UnitSet {
public:
    UnitSet() = default;
    UnitSet(const std::initializer_list<Range<int>> ranges) : ranges(ranges) {}

    void add(const UnitSet& other) { ranges.pushAll(other.ranges); }
    bool contains(char16_t unit) const;
    UnitSet complement() const;

    /// Letters and digits of ASCII, and the underscore.
    static const UnitSet& wordUnits();

private:
    Stack<Range<int>> ranges;
};

struct Program {
    Code code;
    Stack<UnitSet> sets;

    /// For each group, the register of its start; that of its end is the next. Group 0 is the whole match.
    Stack<int> groupRegisters;
    int registerCount = 0;
};

/// Throws std::regex_error for a pattern that is not valid ECMAScript.
Program compile(std::u16string_view pattern);

} // namespace Tamrix::Detail::Regex
