#pragma once

#include "standins/host/src/script/syntax.h"

#include <atomic>
#include <memory>
#include <vector>

namespace HostStandin::Script {

/// Runs syntax trees, and keeps their variables.
class Evaluator {
public:
    explicit Evaluator(const std::atomic<bool>* interruption = nullptr) : interruption(interruption) {}

    /// Answers the last value. Throws Error with its line.
    Value run(std::string_view source, const MSTR& folder);

private:
    class ScriptFunction;
    class ScopeGuard;
    class SpareArguments;
    struct Number;

    /// References to variables share them.
    using Variable = std::shared_ptr<Value>;
    struct Local {
        std::size_t number;
        Variable variable;
    };

    /// Counts the level, looks for an interruption and gives errors the line of the tree.
    template <class Action>
    auto guarded(const Syntax::Tree& tree, Action&& action);
    Value evaluate(const Syntax::Tree& tree);
    /// The same where the value is not wanted: an assignment then moves its value into place.
    void execute(const Syntax::Tree& tree);
    Value evaluate(const Syntax::Literal& node);
    Value evaluate(const Syntax::Variable& node);
    Value evaluate(const Syntax::Point& node);
    Value evaluate(const Syntax::Array& node);
    Value evaluate(const Syntax::Block& node);
    Value evaluate(const Syntax::Property& node);
    Value evaluate(const Syntax::Index& node);
    Value evaluate(const Syntax::Reference& node);
    Value evaluate(const Syntax::Call& node);
    Value evaluate(const Syntax::Unary& node);
    Value evaluate(const Syntax::Binary& node);
    Value evaluate(const Syntax::Logical& node);
    Value evaluate(const Syntax::Assignment& node);
    Value evaluate(const Syntax::Local& node);
    Value evaluate(const Syntax::If& node);
    Value evaluate(const Syntax::For& node);
    Value evaluate(const Syntax::AtTime& node);
    Value evaluate(const Syntax::Animate& node);
    Value evaluate(const Syntax::Function& node);
    Value evaluate(const Syntax::Return& node);

    /// Arithmetic that the parser found to be on constants and variables alone, worked out without values. False when a
    /// variable on the way holds no number or is not the script's, having had no effect; an error is the one that the
    /// evaluation of the tree would give.
    bool calculate(const Syntax::Binary& node, Number& result) const;
    bool calculateOperand(const Syntax::Tree& tree, Number& result) const;
    bool calculateLeaf(const Syntax::Expression& leaf, Number& result) const;
    /// The same for an operand of what is being evaluated, where it is such arithmetic.
    bool calculated(const Syntax::Tree& tree, Number& result);

    /// For a constant, a script variable or a host function, its value where it is kept, after the checks that
    /// evaluating it makes; null for anything else. Valid until the next evaluation.
    const Value* kept(const Syntax::Tree& tree);
    Value callee(const Syntax::Tree& tree);
    void assign(const Syntax::Tree& target, Value value);
    /// The variable's value, or null. A variable is read far more often than it is referenced, and a value's place
    /// does not move as variables come and go, so this does not share the variable.
    Value* findVariable(const Identifier& name) const;
    /// Where the variable is kept, or null.
    const Variable* slotOf(const Identifier& name) const;
    Variable& global(const Identifier& name);

    /// By the number of their name; empty where there is none.
    std::vector<Variable> globals;
    /// Those of all open scopes, innermost last, and where each scope begins among them. A function sees only its own
    /// and the globals: those from `visibleLocals` on.
    std::vector<Local> locals;
    std::vector<std::size_t> scopeStarts;
    std::size_t visibleLocals = 0;
    /// Lists of arguments: those of the calls under way, innermost last, and after them emptied ones for the next
    /// calls.
    std::vector<std::unique_ptr<Arguments>> argumentLists;
    std::size_t argumentListsInUse = 0;
    Context context;
    int depth = 0;
    const std::atomic<bool>* const interruption;
};

} // namespace HostStandin::Script
