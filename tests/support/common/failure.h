#pragma once

#include <exception>
#include <string>

namespace Testing {

/// The text of the exception that the action throws; empty when it throws none.
template <typename TAction>
std::string failureOf(const TAction& action) {
    try {
        action();
        return {};
    } catch (const std::exception& exception) {
        return exception.what();
    }
}

} // namespace Testing
