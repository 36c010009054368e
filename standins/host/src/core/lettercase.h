#pragma once

// The names of nodes, classes, parameters and variables ignore the case of the letters A to Z, and of no others.

#include <algorithm>

namespace HostStandin {

template <class Char>
constexpr Char lowerLetter(const Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Text>
Text lowerCase(Text text) {
    std::ranges::transform(text, text.begin(), lowerLetter<typename Text::value_type>);
    return text;
}

} // namespace HostStandin
