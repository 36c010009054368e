#pragma once

#include "tamrixlib/utility/optional.h"
#include "tamrixlib/utility/regexp/program.h"

namespace Tamrix::Detail::Regex {

/// Runs a program over one text. Both must outlive it.
class Matcher {
public:
    enum class Goal { ANY_MATCH, NOT_EMPTY, TO_THE_END };

    Matcher(const Program& program, const std::u16string_view text) : program(program), text(text) {}

    /// Looks for a match that starts exactly there.
    bool matchAt(int start, Goal goal);

    /// Looks for the first match that starts there or later.
    bool searchFrom(int start);

    /// Looks for the match after the one just found.
    bool searchNext();

    int getGroupCount() const { return program.groupRegisters.size(); }

    /// Where the group starts and ends in the latest match; nothing if it took no part.
    Optional<Range<int>> getGroup(int number) const;

    std::u16string_view getText() const { return text; }

private:
    /// What to do when the machine backs up: restore a register, or resume at the other branch of a choice.
    struct Step {
        bool isChoice;
        int registerOrInstruction;
        int position;
    };

    struct State {
        int instruction;
        int position;
    };

    static constexpr int UNSET = -1;

    bool run(State state);
    bool execute(State& state);
    bool backUp(int trailStart, State& state);
    bool lookAhead(State state, bool isNegative);
    bool consumeGroup(int number, int& position) const;
    void setRegister(int index, int position);
    bool isWordUnit(int position) const;
    bool meetsGoal(int end) const;
    int textSize() const { return static_cast<int>(text.size()); }

    const Program& program;
    std::u16string_view text;
    Goal goal = Goal::ANY_MATCH;
    Stack<int> registers;
    Stack<Step> trail;
};

} // namespace Tamrix::Detail::Regex
