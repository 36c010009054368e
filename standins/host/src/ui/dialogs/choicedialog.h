#pragma once

#include <host/types.h>

#include <optional>

namespace HostStandin {

/// A question that is answered by selecting rows of a list.
struct Choice {
    MSTR title;
    std::vector<MSTR> rows = {};
    bool allowsSeveral = false;
    /// Ascending indices.
    std::vector<int> selected = {};
    /// With a value, the user also chooses between "Exclude" and "Include".
    std::optional<bool> includes = {};
};

/// Runs a modal dialog over the window's top-level one. On OK the choice holds the answer.
bool askForChoice(HWND parent, Choice& choice);

} // namespace HostStandin
