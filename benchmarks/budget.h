#pragma once

// A budget is a ratio to a floor that is measured in the same run, so that it holds on any machine.

#include <functional>
#include <optional>
#include <string>

namespace Bench {

/// Does the work once and answers how many seconds the part that counts took.
using Trial = std::function<double()>;

struct Trials {
    Trial ours;
    Trial floor;
};

struct Budget {
    std::string name;
    /// How many times as long as the floor ours may take.
    double ratio;
    /// Builds what both trials need. It lives for as long as they do.
    std::function<Trials()> prepare;
    /// The trials take turns that often, and the best time of each counts.
    int rounds = 5;
    /// The most that the process may hold during one of our trials.
    std::optional<int> peakMebibytes = {};
};

/// At namespace scope, adds a row to the table.
struct Registered {
    Registered(Budget budget);
};

double secondsOf(const std::function<void()>& work);

/// A trial in which all of the work counts.
Trial timed(std::function<void()> work);

} // namespace Bench
