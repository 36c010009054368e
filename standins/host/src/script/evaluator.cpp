#include "standins/host/src/script/evaluator.h"

#include "standins/host/src/core/override.h"
#include "standins/host/src/script/globals.h"
#include "standins/host/src/script/nesting.h"
#include "standins/host/src/script/operators.h"
#include "standins/host/src/script/parser.h"

#include <host/animation.h>

namespace HostStandin::Script {
namespace {

constexpr int MAX_DEPTH = 500;
constexpr int MAX_INDEX = 10'000'000;

/// Thrown by `return`.
struct Returned {
    Value value;
};

Entity& indexable(const Value& value) {
    if (!value.entity() || !value.entity()->count()) {
        value.refuse("an array");
    }
    return *value.entity();
}

/// From the script's numbering, which starts at 1.
int position(const Value& index) {
    if (index.toInt() < 1 || index.toInt() > MAX_INDEX) {
        index.refuse("an index from 1 to " + std::to_string(MAX_INDEX));
    }
    return index.toInt() - 1;
}

} // namespace

/// An integer or a float, as a value holds it.
struct Evaluator::Number {
    Integer integer;
    double floating;
    bool isInteger;

    /// False for a value that is no number.
    bool take(const Value& value) {
        if (const Integer* held = value.as<Integer>()) {
            integer = *held;
            isInteger = true;
            return true;
        }
        if (const double* held = value.as<double>()) {
            floating = *held;
            isInteger = false;
            return true;
        }
        return false;
    }

    double toDouble() const { return isInteger ? double(integer) : floating; }
    Value toValue() const { return isInteger ? Value(integer) : Value(floating); }
};

class Evaluator::ScopeGuard {
public:
    explicit ScopeGuard(Evaluator& evaluator) : evaluator(evaluator) {
        evaluator.scopeStarts.push_back(evaluator.locals.size());
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        evaluator.locals.erase(evaluator.locals.begin() + std::ptrdiff_t(evaluator.scopeStarts.back()),
                               evaluator.locals.end());
        evaluator.scopeStarts.pop_back();
    }

    /// In the innermost scope, in place of a variable of the same name there.
    static void define(Evaluator& evaluator, const Identifier& name, Variable variable) {
        std::vector<Local>& locals = evaluator.locals;
        const auto own = locals.begin() + std::ptrdiff_t(evaluator.scopeStarts.back());
        if (const auto same = std::ranges::find(own, locals.end(), name.number, &Local::number); same != locals.end()) {
            same->variable = std::move(variable);
        } else {
            locals.push_back({name.number, std::move(variable)});
        }
    }

    void define(const Identifier& name, Variable variable) { define(evaluator, name, std::move(variable)); }

private:
    Evaluator& evaluator;
};

/// Lends a call the lists of an earlier one, emptied, so that a call does not allocate them anew.
class Evaluator::SpareArguments {
public:
    explicit SpareArguments(Evaluator& evaluator) : evaluator(evaluator), arguments(take(evaluator)) {}
    SpareArguments(const SpareArguments&) = delete;
    ~SpareArguments() {
        arguments.positional.clear();
        arguments.keyed.clear();
        --evaluator.argumentListsInUse;
    }

    Evaluator& evaluator;
    Arguments& arguments;

private:
    static Arguments& take(Evaluator& evaluator) {
        if (evaluator.argumentListsInUse == evaluator.argumentLists.size()) {
            evaluator.argumentLists.push_back(std::make_unique<Arguments>());
        }
        return *evaluator.argumentLists[evaluator.argumentListsInUse++];
    }
};

class Evaluator::ScriptFunction : public Entity {
public:
    ScriptFunction(Evaluator& evaluator, Syntax::Function definition)
        : evaluator(evaluator), definition(std::move(definition)) {}

    std::string typeName() const override { return "function"; }
    std::string text() const override { return definition.name.text + "()"; }
    bool isCallable() const override { return true; }

    Value call(const Arguments& arguments, const Context&) override {
        arguments.expect(definition.parameters.size(), definition.name.text);
        const Override hideCallersLocals(evaluator.visibleLocals, evaluator.locals.size());
        ScopeGuard scope(evaluator);
        for (std::size_t i = 0; i < definition.parameters.size(); ++i) {
            scope.define(definition.parameters[i], std::make_shared<Value>(arguments[i]));
        }
        try {
            return evaluator.evaluate(definition.body);
        } catch (const Returned& returned) {
            return returned.value;
        }
    }

private:
    Evaluator& evaluator;
    const Syntax::Function definition;
};

Value Evaluator::run(const std::string_view source, const MSTR& folder) {
    const Syntax::Tree script = parse(source);
    const Override scriptContext(context, {std::nullopt, folder});
    try {
        return evaluate(script);
    } catch (const Returned& returned) {
        return returned.value;
    }
}

template <class Action>
[[gnu::always_inline]] inline auto Evaluator::guarded(const Syntax::Tree& tree, Action&& action) {
    const Nesting nesting(depth, MAX_DEPTH, tree->line);
    if (interruption && *interruption) {
        throw Error{"interrupted", tree->line};
    }
    try {
        return action();
    } catch (Error& error) {
        error.line = error.line == 0 ? tree->line : error.line;
        throw;
    } catch (const std::exception& failure) {
        throw Error{failure.what(), tree->line};
    }
}

Value Evaluator::evaluate(const Syntax::Tree& tree) {
    return guarded(tree, [&] { return std::visit([this](const auto& node) { return evaluate(node); }, tree->form); });
}

void Evaluator::execute(const Syntax::Tree& tree) {
    if (const auto* assignment = tree->as<Syntax::Assignment>()) {
        guarded(tree, [&] { assign(assignment->target, evaluate(assignment->value)); });
    } else if (const auto* block = tree->as<Syntax::Block>()) {
        guarded(tree, [&] {
            const ScopeGuard scope(*this);
            for (const Syntax::Tree& step : block->steps) {
                execute(step);
            }
        });
    } else {
        evaluate(tree);
    }
}

inline const Evaluator::Variable* Evaluator::slotOf(const Identifier& name) const {
    for (std::size_t i = locals.size(); i > visibleLocals; --i) {
        if (locals[i - 1].number == name.number) {
            return &locals[i - 1].variable;
        }
    }
    return name.number < globals.size() ? &globals[name.number] : nullptr;
}

inline Value* Evaluator::findVariable(const Identifier& name) const {
    const Variable* slot = slotOf(name);
    return slot ? slot->get() : nullptr;
}

[[gnu::always_inline]] inline const Value* Evaluator::kept(const Syntax::Tree& tree) {
    const Value* kept = nullptr;
    if (const auto* literal = tree->as<Syntax::Literal>()) {
        kept = &literal->value;
    } else if (const auto* variable = tree->as<Syntax::Variable>()) {
        kept = findVariable(variable->name);
        kept = kept ? kept : variable->hostFunction;
    }
    if (!kept) {
        return nullptr;
    }
    // The same checks as for any other expression.
    Nesting::check(depth + 1, MAX_DEPTH, tree->line);
    if (interruption && *interruption) {
        throw Error{"interrupted", tree->line};
    }
    return kept;
}

Value Evaluator::evaluate(const Syntax::Literal& node) {
    return node.value;
}

Evaluator::Variable& Evaluator::global(const Identifier& name) {
    if (name.number >= globals.size()) {
        globals.resize(name.number + 1);
    }
    return globals[name.number];
}

Value Evaluator::evaluate(const Syntax::Variable& node) {
    if (const Value* variable = findVariable(node.name)) {
        return *variable;
    }
    if (node.hostFunction) {
        return *node.hostFunction;
    }
    if (std::optional<Value> value = hostGlobal(node.name.key, context)) {
        return *value;
    }
    throw Error{"unknown name \"" + node.name.text + "\""};
}

[[gnu::always_inline]] inline bool Evaluator::calculateLeaf(const Syntax::Expression& leaf, Number& result) const {
    const auto* literal = leaf.as<Syntax::Literal>();
    const Value* value = literal ? &literal->value : findVariable(leaf.as<Syntax::Variable>()->name);
    return value && result.take(*value);
}

[[gnu::always_inline]] inline bool Evaluator::calculateOperand(const Syntax::Tree& tree, Number& result) const {
    if (const auto* binary = tree->as<Syntax::Binary>()) {
        try {
            return calculate(*binary, result);
        } catch (Error& error) {
            error.line = error.line == 0 ? tree->line : error.line;
            throw;
        }
    }
    return calculateLeaf(*tree, result);
}

bool Evaluator::calculate(const Syntax::Binary& node, Number& result) const {
    // Each operand is taken in line, and one of arithmetic is a call of this alone.
    Number a;
    Number b;
    if (!calculateOperand(node.left, a) || !calculateOperand(node.right, b)) {
        return false;
    }
    if (a.isInteger && b.isInteger) {
        result.integer = Arithmetic::calculateExactly(node.operation, a.integer, b.integer);
        result.isInteger = true;
    } else {
        result.floating = Arithmetic::calculate(node.operation, a.toDouble(), b.toDouble());
        result.isInteger = false;
    }
    return true;
}

inline bool Evaluator::calculated(const Syntax::Tree& tree, Number& result) {
    // Its deepest operands lie as many levels below what is being evaluated as it has: no deeper than a script may go.
    const auto* binary = tree->as<Syntax::Binary>();
    return binary && binary->arithmeticLevels && depth + binary->arithmeticLevels <= MAX_DEPTH &&
           calculateOperand(tree, result);
}

Value Evaluator::evaluate(const Syntax::Point& node) {
    Point3 point;
    for (int i = 0; i < std::ssize(node.coordinates); ++i) {
        const Syntax::Tree& tree = node.coordinates[i];
        Number number;
        if (calculated(tree, number)) {
            point[i] = float(number.toDouble());
            continue;
        }
        const Value* coordinate = kept(tree);
        point[i] = float(coordinate ? coordinate->toNumber() : evaluate(tree).toNumber());
    }
    return node.coordinates.size() == 2 ? Value(Point2(point.x, point.y)) : Value(point);
}

Value Evaluator::evaluate(const Syntax::Array& node) {
    std::vector<Value> items;
    for (const Syntax::Tree& item : node.items) {
        items.push_back(evaluate(item));
    }
    return makeEntity<Array>(std::move(items));
}

Value Evaluator::evaluate(const Syntax::Block& node) {
    const ScopeGuard scope(*this);
    if (node.steps.empty()) {
        return {};
    }
    for (auto step = node.steps.begin(); step + 1 != node.steps.end(); ++step) {
        execute(*step);
    }
    return evaluate(node.steps.back());
}

Value Evaluator::evaluate(const Syntax::Property& node) {
    if (const Value* owner = kept(node.owner)) {
        return owner->property(node.name, node.key, context);
    }
    return evaluate(node.owner).property(node.name, node.key, context);
}

Value Evaluator::evaluate(const Syntax::Index& node) {
    const Value owner = evaluate(node.owner);
    const int index = position(evaluate(node.index));
    Entity& items = indexable(owner);
    return index < *items.count() ? items.item(index, context) : Value();
}

Value Evaluator::evaluate(const Syntax::Reference& node) {
    const Variable* slot = slotOf(node.name);
    Variable variable = slot ? *slot : nullptr;
    if (!variable) {
        variable = global(node.name) = std::make_shared<Value>();
    }
    return makeEntity<VariableReference>(variable);
}

/// Since names ignore case, `box = Box()` would otherwise leave no way to make a second box.
Value Evaluator::callee(const Syntax::Tree& tree) {
    Value function = evaluate(tree);
    if (const auto* variable = tree->as<Syntax::Variable>();
        variable && !(function.entity() && function.entity()->isCallable())) {
        function = hostGlobal(variable->name.key, context).value_or(function);
    }
    if (!function.entity()) {
        function.refuse("a function or a class");
    }
    return function;
}

Value Evaluator::evaluate(const Syntax::Call& node) {
    // A host function lives as long as the process, so unlike a script's own it needs no copy to outlast a
    // redefinition during the call.
    const auto* name = node.function->as<Syntax::Variable>();
    const Value* lasting = name && name->hostFunction ? kept(node.function) : nullptr;
    lasting = lasting && lasting == name->hostFunction ? lasting : nullptr;
    const Value function = lasting ? Value() : callee(node.function);
    Entity& callable = *(lasting ? *lasting : function).entity();
    SpareArguments spare(*this);
    Arguments& arguments = spare.arguments;
    for (const Syntax::Tree& argument : node.arguments) {
        // Copied straight into the list, not through a temporary value.
        if (const Value* plain = kept(argument)) {
            arguments.positional.push_back(*plain);
        } else {
            arguments.positional.push_back(evaluate(argument));
        }
    }
    for (const auto& [key, argument] : node.keyArguments) {
        arguments.keyed.emplace_back(key, evaluate(argument));
    }
    return callable.call(arguments, context);
}

Value Evaluator::evaluate(const Syntax::Unary& node) {
    const Value* plain = kept(node.operand);
    const Value computed = plain ? Value() : evaluate(node.operand);
    const Value& operand = plain ? *plain : computed;
    switch (node.operation) {
    case Syntax::Unary::Operation::NOT:
        return !operand.toBool();
    case Syntax::Unary::Operation::AS_STRING:
        return operand.as<std::string>() ? operand : operand.as<Name>() ? operand.as<Name>()->text : operand.text();
    case Syntax::Unary::Operation::NEGATE:
        break;
    }
    return applyOperator(Operator::SUBTRACT, 0, operand);
}

Value Evaluator::evaluate(const Syntax::Binary& node) {
    // Its deepest operands lie a level fewer below it than it has: no deeper than a script may go.
    if (Number result;
        node.arithmeticLevels && depth + node.arithmeticLevels - 1 <= MAX_DEPTH && calculate(node, result)) {
        return result.toValue();
    }
    // The right side may change a variable that the left one names only when it is more than a name or a constant.
    const bool rightIsPlain = node.right->as<Syntax::Literal>() || node.right->as<Syntax::Variable>();
    const Value* left = rightIsPlain ? kept(node.left) : nullptr;
    const Value leftValue = left ? Value() : evaluate(node.left);
    const Value* right = kept(node.right);
    const Value rightValue = right ? Value() : evaluate(node.right);
    const Value& a = left ? *left : leftValue;
    const Value& b = right ? *right : rightValue;
    return areNumbersFor(node.operation, a, b) ? applyToNumbers(node.operation, a, b)
                                               : applyOperator(node.operation, a, b);
}

Value Evaluator::evaluate(const Syntax::Logical& node) {
    const bool left = evaluate(node.left).toBool();
    return node.conjunction ? left && evaluate(node.right).toBool() : left || evaluate(node.right).toBool();
}

void Evaluator::assign(const Syntax::Tree& target, Value value) {
    if (const auto* property = target->as<Syntax::Property>()) {
        const Value* plain = kept(property->owner);
        Value computed = plain ? Value() : evaluate(property->owner);
        if (const Value& held = plain ? *plain : computed; held.entity()) {
            held.setEntityProperty(property->name, property->key, value, context);
            return;
        }
        // In `node.pos.x = 1` the point is a copy, which has to go back.
        Value owner = plain ? *plain : std::move(computed);
        owner.setProperty(property->name, property->key, value, context);
        assign(property->owner, std::move(owner));
    } else if (const auto* index = target->as<Syntax::Index>()) {
        const Value owner = evaluate(index->owner);
        indexable(owner).setItem(position(evaluate(index->index)), value, context);
    } else if (const auto* named = target->as<Syntax::Variable>()) {
        if (Value* variable = findVariable(named->name)) {
            *variable = std::move(value);
        } else if (!setHostGlobal(named->name.key, value, context)) {
            global(named->name) = std::make_shared<Value>(std::move(value));
        }
    }
}

Value Evaluator::evaluate(const Syntax::Assignment& node) {
    const Value value = evaluate(node.value);
    assign(node.target, value);
    return value;
}

Value Evaluator::evaluate(const Syntax::Local& node) {
    const Value value = evaluate(node.value);
    ScopeGuard::define(*this, node.name, std::make_shared<Value>(value));
    return value;
}

Value Evaluator::evaluate(const Syntax::If& node) {
    const Syntax::Tree& branch = evaluate(node.condition).toBool() ? node.then : node.otherwise;
    return branch ? evaluate(branch) : Value();
}

Value Evaluator::evaluate(const Syntax::For& node) {
    const Value source = evaluate(node.source);
    const Value last = node.last ? evaluate(node.last) : Value();
    if (node.last) {
        static_cast<void>(last.toNumber()); // refuses a bound that is not a number
    }
    // Each turn has a scope and a variable of its own. The scope stays open and loses what the last turn defined in
    // it; the variable is made anew only when a reference has kept the last one.
    const ScopeGuard scope(*this);
    const std::size_t place = locals.size();
    locals.push_back({node.variable.number, nullptr});
    const auto runBody = [&](const auto& value) {
        locals.erase(locals.begin() + std::ptrdiff_t(place + 1), locals.end());
        if (Variable& variable = locals[place].variable; variable.use_count() == 1) {
            // An integer counter's variable that still holds an integer takes the next one in place.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Integer>) {
                if (Integer* held = std::get_if<Integer>(&variable->data)) {
                    *held = value;
                } else {
                    *variable = value;
                }
            } else {
                *variable = value;
            }
        } else {
            variable = std::make_shared<Value>(value);
        }
        execute(node.body);
    };
    if (!node.last) {
        std::ranges::for_each(source.toItems(context), runBody);
        return {};
    }
    // An integer counter stops at its bound, which may be the largest integer that a script can hold.
    if (const Integer* first = source.as<Integer>(), *bound = last.as<Integer>(); first && bound) {
        for (Integer i = *first; i <= *bound; i = Arithmetic::calculateExactly(Operator::ADD, i, 1)) {
            runBody(i);
            if (i == *bound) {
                break;
            }
        }
        return {};
    }
    const Value step = Integer(1);
    for (Value i = source; compareNumbers(i, last) <= 0;) {
        runBody(i);
        // An integer counter stops at its bound, which may be the largest integer that a script can hold.
        if (compareNumbers(i, last) == 0 && i.as<Integer>()) {
            break;
        }
        i = areNumbersFor(Operator::ADD, i, step) ? applyToNumbers(Operator::ADD, i, step)
                                                  : applyOperator(Operator::ADD, i, step);
    }
    return {};
}

Value Evaluator::evaluate(const Syntax::AtTime& node) {
    const Override time(context.fixedTime, std::optional(evaluate(node.frame).toTime()));
    return evaluate(node.body);
}

Value Evaluator::evaluate(const Syntax::Animate& node) {
    const bool on = evaluate(node.state).toBool();
    const AnimateSuspend restoreAfterwards;
    if (on) {
        AnimateOn();
    }
    return evaluate(node.body);
}

Value Evaluator::evaluate(const Syntax::Function& node) {
    const Value function = makeEntity<ScriptFunction>(*this, node);
    global(node.name) = std::make_shared<Value>(function);
    return function;
}

Value Evaluator::evaluate(const Syntax::Return& node) {
    throw Returned{evaluate(node.value)};
}

} // namespace HostStandin::Script
