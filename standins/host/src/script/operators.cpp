#include "standins/host/src/script/operators.h"

#include "standins/host/src/script/error.h"

#include <algorithm>
#include <optional>

namespace HostStandin::Script {
namespace {

bool areEqual(const Value& left, const Value& right) {
    if (left.isNumber() && right.isNumber() && left.data.index() != right.data.index()) {
        return left.toNumber() == right.toNumber();
    }
    if (left.entity() && right.entity()) {
        return left.entity()->identity() == right.entity()->identity();
    }
    return left.data == right.data;
}

constexpr std::string_view TEXTS[] = {"+", "-", "*", "/", "==", "!=", "<", "<=", ">", ">="};
constexpr Operator OPERATORS[] = {
    Operator::ADD,       Operator::SUBTRACT, Operator::MULTIPLY,      Operator::DIVIDE,  Operator::EQUAL,
    Operator::NOT_EQUAL, Operator::LESS,     Operator::LESS_OR_EQUAL, Operator::GREATER, Operator::GREATER_OR_EQUAL};
static_assert(std::size(TEXTS) == std::size(OPERATORS));

std::optional<Value> ordered(const std::string_view operation, const Value& left, const Value& right) {
    std::partial_ordering order = std::partial_ordering::unordered;
    if (left.isNumber() && right.isNumber()) {
        order = compareNumbers(left, right);
    } else if (left.as<std::string>() && right.as<std::string>()) {
        order = left.toString() <=> right.toString();
    } else {
        return std::nullopt;
    }
    return (operation.front() == '<' ? order < 0 : order > 0) || (operation.back() == '=' && order == 0);
}

/// Component by component; a number stands for itself in each. The alpha of a colour is left alone.
template <class Vector, int SIZE>
std::optional<Value> componentwise(const Operator operation, const Value& left, const Value& right,
                                   const float unit = 1.f) {
    const Vector* shape = left.as<Vector>() ? left.as<Vector>() : right.as<Vector>();
    const auto fits = [](const Value& operand) { return operand.isNumber() || operand.as<Vector>(); };
    if (!shape || !fits(left) || !fits(right)) {
        return std::nullopt;
    }
    const float numberUnit = operation == Operator::ADD || operation == Operator::SUBTRACT ? unit : 1.f;
    const auto component = [&](const Value& operand, const int i) {
        return operand.isNumber() ? float(operand.toNumber()) / numberUnit : (*operand.as<Vector>())[i];
    };
    Vector result = *shape;
    for (int i = 0; i < SIZE; ++i) {
        result[i] = Arithmetic::calculate(operation, component(left, i), component(right, i));
    }
    return result;
}

/// For operands that are not both numbers.
std::optional<Value> arithmetic(const Operator operation, const Value& left, const Value& right) {
    if (operation == Operator::ADD && left.as<std::string>() && right.as<std::string>()) {
        return left.toString() + right.toString();
    }
    if (left.as<AColor>() || right.as<AColor>()) {
        return componentwise<AColor, 3>(operation, left, right, WHITE);
    }
    return left.as<Point2>() || right.as<Point2>() ? componentwise<Point2, 2>(operation, left, right)
                                                   : componentwise<Point3, 3>(operation, left, right);
}

} // namespace

namespace Arithmetic {

void refuseDivisionByZero() {
    throw Error{"division by zero"};
}

void refuseLargeInteger() {
    throw Error{"the result is too large for an integer"};
}

} // namespace Arithmetic

const Operator* operatorNamed(const std::string_view text) {
    const auto found = std::ranges::find(TEXTS, text);
    return found == std::end(TEXTS) ? nullptr : &OPERATORS[found - std::begin(TEXTS)];
}

std::string_view textOf(const Operator operation) {
    return TEXTS[std::size_t(operation)];
}

Value applyOperator(const Operator operation, const Value& left, const Value& right) {
    std::optional<Value> result;
    switch (operation) {
    case Operator::EQUAL:
        return areEqual(left, right);
    case Operator::NOT_EQUAL:
        return !areEqual(left, right);
    case Operator::ADD:
    case Operator::SUBTRACT:
    case Operator::MULTIPLY:
    case Operator::DIVIDE:
        if (const Integer* a = left.as<Integer>(), *b = right.as<Integer>(); a && b) {
            return Arithmetic::calculateExactly(operation, *a, *b);
        }
        if (left.isNumber() && right.isNumber()) {
            return Arithmetic::calculate(operation, left.toNumber(), right.toNumber());
        }
        result = arithmetic(operation, left, right);
        break;
    case Operator::LESS:
    case Operator::LESS_OR_EQUAL:
    case Operator::GREATER:
    case Operator::GREATER_OR_EQUAL:
        result = ordered(textOf(operation), left, right);
        break;
    }
    if (result) {
        return std::move(*result);
    }
    throw Error{"\"" + std::string(textOf(operation)) + "\" does not take " + left.typeName() + " and " +
                right.typeName()};
}

} // namespace HostStandin::Script
