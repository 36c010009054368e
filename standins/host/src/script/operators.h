#pragma once

#include "standins/host/src/script/value.h"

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

} // namespace HostStandin::Script
