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

} // namespace Tamrix
