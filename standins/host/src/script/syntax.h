#pragma once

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
    std::string name;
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
};

struct Index {
    Tree owner;
    Tree index;
};

/// &name: an argument through which the function answers.
struct Reference {
    std::string name;
};

struct Call {
    Tree function;
    std::vector<Tree> arguments;
    std::vector<std::pair<std::string, Tree>> keyArguments;
};

/// -, not, as string
struct Unary {
    std::string operation;
    Tree operand;
};

struct Binary {
    std::string operation;
    Tree left;
    Tree right;
};

/// The target is a Variable, a Property or an Index.
struct Assignment {
    Tree target;
    Tree value;
};

struct Local {
    std::string name;
    Tree value;
};

struct If {
    Tree condition;
    Tree then;
    Tree otherwise; ///< May be null.
};

struct For {
    std::string variable;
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
    std::string name;
    std::vector<std::string> parameters;
    Tree body;
};

struct Return {
    Tree value;
};

struct Expression {
    using Form = std::variant<Literal, Variable, Point, Array, Block, Property, Index, Reference, Call, Unary, Binary,
                              Assignment, Local, If, For, AtTime, Animate, Function, Return>;

    Form form;
    int line;

    template <class T>
    const T* as() const {
        return std::get_if<T>(&form);
    }
};

} // namespace HostStandin::Script::Syntax
