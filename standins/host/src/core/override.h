#pragma once

#include <utility>

namespace HostStandin {

/// Gives a variable another value until the scope ends.
template <class T>
class Override {
public:
    Override(T& variable, T value) : variable(variable), former(std::exchange(variable, std::move(value))) {}
    Override(const Override&) = delete;
    ~Override() { variable = std::move(former); }

private:
    T& variable;
    T former;
};

} // namespace HostStandin
