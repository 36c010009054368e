#pragma once

// What the render has come to, on standard error: on a terminal one line that is rewritten in place, elsewhere, as
// under a render farm's manager, a line of its own at most once a pass and once every ten seconds.

#include <chrono>
#include <optional>
#include <string>

namespace Tamrix {
class Statistics;
}

namespace TamrixStandalone {

class ProgressLines {
public:
    ProgressLines();
    ProgressLines(const ProgressLines&) = delete;
    /// Clears the line on a terminal.
    ~ProgressLines();

    void show(const Tamrix::Statistics& statistics);

private:
    using Clock = std::chrono::steady_clock;

    const bool isTerminal;
    std::string shown;
    /// The title of the last line without a terminal, and when it came.
    std::optional<std::pair<std::string, Clock::time_point>> lastLogged;
};

/// The title and the share done, as in "Rendering pass 3 40%".
std::string progressLine(const Tamrix::Statistics& statistics);

} // namespace TamrixStandalone
