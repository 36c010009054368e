#pragma once

// Changes that last until the end of a scope, however that is left.

#include <utility>

namespace Tamrix {

/// Gives a variable a value, and then its former one again.
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable(variable), former(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { variable = std::move(former); }

private:
    T& variable;
    T former;
};

/// Runs a function when the scope is left, however it is left: for what must be given back to its owner.
template <typename TFunction>
class ScopeExit {
public:
    explicit ScopeExit(TFunction function) : function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { function(); }

private:
    TFunction function;
};

} // namespace Tamrix
