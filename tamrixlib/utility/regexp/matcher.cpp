#include "tamrixlib/utility/regexp/matcher.h"

namespace Tamrix::Detail::Regex {

bool Matcher::matchAt(const int start, const Goal wanted) {
    goal = wanted;
    trail.truncate(0);
    registers.truncate(0);
    registers.resize(program.registerCount, UNSET);
    return run({0, start});
}

bool Matcher::searchFrom(const int start) {
    for (int position = start; position <= textSize(); ++position) {
        if (matchAt(position, Goal::ANY_MATCH)) {
            return true;
        }
    }
    return false;
}

bool Matcher::searchNext() {
    const Range<int> previous = getGroup(0).value();
    if (previous.size() > 0) {
        return searchFrom(previous.max);
    }
    return matchAt(previous.max, Goal::NOT_EMPTY) || searchFrom(previous.max + 1);
}

Optional<Range<int>> Matcher::getGroup(const int number) const {
    const int start = program.groupRegisters[number];
    if (registers[start + 1] == UNSET) {
        return {};
    }
    return Range<int>{registers[start], registers[start + 1]};
}

bool Matcher::run(State state) {
    const int trailStart = trail.size();
    while (true) {
        const Op op = program.code[state.instruction].op;
        if (op == Op::END_LOOKAHEAD || (op == Op::ACCEPT && meetsGoal(state.position))) {
            return true;
        }
        if (!execute(state) && !backUp(trailStart, state)) {
            return false;
        }
    }
}

bool Matcher::execute(State& state) {
    const auto [op, operand] = program.code[state.instruction];
    const int target = state.instruction + operand;
    const int next = ++state.instruction;
    int& position = state.position;

    switch (op) {
    case Op::UNIT:
        return position < textSize() && text[position++] == operand;
    case Op::SET:
        return position < textSize() && program.sets[operand].contains(text[position++]);
    case Op::BACKREFERENCE:
        return consumeGroup(operand, position);
    case Op::TEXT_START:
        return position == 0;
    case Op::TEXT_END:
        return position == textSize();
    case Op::WORD_BOUNDARY:
        return isWordUnit(position - 1) != isWordUnit(position);
    case Op::NOT_WORD_BOUNDARY:
        return isWordUnit(position - 1) == isWordUnit(position);
    case Op::JUMP:
        state.instruction = target;
        return true;
    case Op::PREFER_NEXT:
        trail.push({true, target, position});
        return true;
    case Op::PREFER_JUMP:
        trail.push({true, next, position});
        state.instruction = target;
        return true;
    case Op::LOOKAHEAD:
    case Op::NEGATIVE_LOOKAHEAD:
        state.instruction = target;
        return lookAhead({next, position}, op == Op::NEGATIVE_LOOKAHEAD);
    case Op::SAVE:
    case Op::CLEAR:
        setRegister(operand, op == Op::SAVE ? position : UNSET);
        return true;
    case Op::REQUIRE_PROGRESS:
        return registers[operand] != position;
    case Op::END_LOOKAHEAD:
    case Op::ACCEPT:
        return false;
    }
    TAMRIX_STOP();
}

bool Matcher::backUp(const int trailStart, State& state) {
    while (trail.size() > trailStart) {
        const Step step = trail.pop();
        if (step.isChoice) {
            state = {step.registerOrInstruction, step.position};
            return true;
        }
        registers[step.registerOrInstruction] = step.position;
    }
    return false;
}

// A lookahead that has matched is never tried in another way: its choices go, while its captures stay undoable.
bool Matcher::lookAhead(const State state, const bool isNegative) {
    int kept = trail.size();
    const bool matches = run(state);
    for (int i = kept; i < trail.size(); ++i) {
        if (!trail[i].isChoice) {
            trail[kept++] = trail[i];
        }
    }
    trail.truncate(kept);
    return matches != isNegative;
}

bool Matcher::consumeGroup(const int number, int& position) const {
    const Range<int> group = getGroup(number).valueOr({});
    const bool matches = text.substr(position).starts_with(text.substr(group.min, group.size()));
    position += group.size();
    return matches;
}

void Matcher::setRegister(const int index, const int position) {
    trail.push({false, index, std::exchange(registers[index], position)});
}

bool Matcher::isWordUnit(const int position) const {
    return position >= 0 && position < textSize() && UnitSet::wordUnits().contains(text[position]);
}

bool Matcher::meetsGoal(const int end) const {
    if (goal == Goal::NOT_EMPTY) {
        return getGroup(0)->size() > 0;
    }
    return goal == Goal::ANY_MATCH || end == textSize();
}

} // namespace Tamrix::Detail::Regex
