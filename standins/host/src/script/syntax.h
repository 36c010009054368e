#pragma once

#include "standins/host/src/script/identifier.h"
#include "standins/host/src/script/operators.h"
#include "standins/host/src/script/value.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

/// The syntax tree. Everything in a script is an expression.
namespace HostStandin::Script::Syntax {

struct Expression;
/// Shared, because a function outlives the script that defined it.
using Tree = std::shared_ptr<const Expression>;

struct Literal {
    Value value;
};

struct Variable {
    Identifier name;
    /// The host function that the name denotes where no script variable has it, found when the script is read.
    const Value* hostFunction = nullptr;
};

/// [x,y] or [x,y,z]
struct Point {
    std::vector<Tree> coordinates;
};

/// #(a, b)
struct Array {
    std::vector<Tree> items;
};

/// ( a; b ), and the script as a whole.
struct Block {
    std::vector<Tree> steps;
};

struct Property {
    Tree owner;
    std::string name;
    /// The name in the form in which names are compared.
    std::string key;
};

struct Index {
    Tree owner;
    Tree index;
};

/// &name: an argument through which the function answers.
struct Reference {
    Identifier name;
};

struct Call {
    Tree function;
    std::vector<Tree> arguments;
    std::vector<std::pair<std::string, Tree>> keyArguments;
};

struct Unary {
    enum class Operation { NEGATE, NOT, AS_STRING };

    Operation operation;
    Tree operand;
};

struct Binary {
    Operator operation;
    Tree left;
    Tree right;
    /// For arithmetic on numbers, constants and variables alone, how many levels deep it goes, the operands counted;
    /// 0 for anything else. Such a sum has no effect but its result, so it can be worked out without making values.
    int arithmeticLevels = 0;
};

/// and, or: the right side is evaluated only when the left one does not decide.
struct Logical {
    bool conjunction;
    Tree left;
    Tree right;
};

/// The target is a Variable, a Property or an Index.
struct Assignment {
    Tree target;
    Tree value;
};

struct Local {
    Identifier name;
    Tree value;
};

struct If {
    Tree condition;
    Tree then;
    Tree otherwise; ///< May be null.
};

struct For {
    Identifier variable;
    Tree source; ///< The first number, or the array.
    Tree last;   ///< Null for an array.
    Tree body;
};

struct AtTime {
    Tree frame;
    Tree body;
};

struct Animate {
    Tree state;
    Tree body;
};

struct Function {
    Identifier name;
    std::vector<Identifier> parameters;
    Tree body;
};

struct Return {
    Tree value;
};

struct Expression {
    using Form = std::variant<Literal, Variable, Point, Array, Block, Property, Index, Reference, Call, Unary, Binary,
                              Logical, Assignment, Local, If, For, AtTime, Animate, Function, Return>;

    Form form;
    int line;

    template <class T>
    const T* as() const {
        return std::get_if<T>(&form);
    }
};

} // namespace HostStandin::Script::Syntax
