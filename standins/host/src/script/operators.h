#pragma once

#include "standins/host/src/script/value.h"

#include <compare>
#include <string_view>

namespace HostStandin::Script {

/// Those of arithmetic, comparison and logic, as the parser finds them.
enum class Operator {
    ADD,
    SUBTRACT,
    MULTIPLY,
    DIVIDE,
    EQUAL,
    NOT_EQUAL,
    LESS,
    LESS_OR_EQUAL,
    GREATER,
    GREATER_OR_EQUAL
};

/// Null for a word that is none of them.
const Operator* operatorNamed(std::string_view text);
/// As a script writes it.
std::string_view textOf(Operator operation);

/// Arithmetic and comparisons. Throws Error for operands that the operator does not take.
Value applyOperator(Operator operation, const Value& left, const Value& right);

/// The order of two numbers: exact for two integers, which doubles would round beyond 2^53, and as doubles otherwise.
inline std::partial_ordering compareNumbers(const Value& left, const Value& right) {
    const Integer* a = left.as<Integer>();
    const Integer* b = right.as<Integer>();
    return a && b ? std::partial_ordering(*a <=> *b) : left.toNumber() <=> right.toNumber();
}

namespace Arithmetic {

template <class Number>
Number calculate(const Operator operation, const Number a, const Number b) {
    switch (operation) {
    case Operator::ADD:
        return a + b;
    case Operator::SUBTRACT:
        return a - b;
    case Operator::MULTIPLY:
        return a * b;
    default:
        return a / b;
    }
}

[[noreturn]] void refuseDivisionByZero();
[[noreturn]] void refuseLargeInteger();

/// A result beyond this is not taken for an integer, as the floats that check it see it.
inline constexpr double INTEGER_LIMIT = 0x1p62;

inline Integer calculateExactly(const Operator operation, const Integer a, const Integer b) {
    if (operation == Operator::DIVIDE) {
        if (b == 0) {
            refuseDivisionByZero();
        }
        // A quotient is no larger than its dividend, in floats as in integers, so only a dividend beyond the limit
        // can give one beyond it, and the division in floats is needed only for such a dividend.
        if (const double dividend = double(a); dividend <= INTEGER_LIMIT && dividend >= -INTEGER_LIMIT) {
            return a / b;
        }
    }
    if (const double inFloats = calculate(operation, double(a), double(b));
        inFloats > INTEGER_LIMIT || inFloats < -INTEGER_LIMIT) {
        refuseLargeInteger();
    }
    return calculate(operation, a, b);
}

} // namespace Arithmetic

/// Whether the operands are the commonest ones, two numbers with one of the four operations of arithmetic, for which
/// `applyToNumbers` gives the result without a call.
inline bool areNumbersFor(const Operator operation, const Value& left, const Value& right) {
    return operation <= Operator::DIVIDE && left.isNumber() && right.isNumber();
}

/// `applyOperator` for the operands that `areNumbersFor` accepts.
inline Value applyToNumbers(const Operator operation, const Value& left, const Value& right) {
    const Integer* a = left.as<Integer>();
    const Integer* b = right.as<Integer>();
    if (a && b) {
        return Arithmetic::calculateExactly(operation, *a, *b);
    }
    const auto number = [](const Value& operand) {
        const double* floating = operand.as<double>();
        return floating ? *floating : double(*operand.as<Integer>());
    };
    return Arithmetic::calculate(operation, number(left), number(right));
}

} // namespace HostStandin::Script
