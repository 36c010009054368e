#pragma once

#include <cstddef>
#include <string>

namespace HostStandin::Script {

/// A name as a script wrote it, resolved when the script is read. Names ignore case, so every spelling of a name has
/// the same number, in every script of the process; variables are kept by it.
struct Identifier {
    Identifier() = default;
    explicit Identifier(std::string text);

    /// As written, for messages.
    std::string text;
    /// In the form in which names are compared.
    std::string key;
    std::size_t number = 0;
};

} // namespace HostStandin::Script
