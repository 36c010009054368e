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

/// What the process may hold at its peak during one of our trials, against the peak of the floor's trial.
struct MemoryBudget {
    /// The process trial (see ownprocess.h) that runs the floor in a process of its own, whose peak is then the
    /// floor's, and ours is our process's peak less that of our idle process. Without one, the floor runs in this
    /// process.
    std::string floorProcess = {};
    /// The process trial that runs one of ours in a process of its own, so that what the rows before it left in this
    /// process does not count as ours: its peak less that of our idle process is then ours.
    std::string ourProcess = {};
    /// How many times the floor's peak ours may reach.
    std::optional<double> ratio = {};
    /// How much more than the floor's peak ours may reach for each of so many items.
    std::optional<double> kibibytesPerItem = {};
    int itemCount = 1;
    /// The most that the process may hold, whatever the floor does.
    std::optional<int> mebibytes = {};
};

struct Budget {
    std::string name;
    /// How many times as long as the floor ours may take.
    double ratio;
    /// Builds what both trials need. It lives for as long as they do.
    std::function<Trials()> prepare;
    /// The trials take turns that often, and the best time of each counts.
    int rounds = 5;
    std::optional<MemoryBudget> memory = {};
};

/// At namespace scope, adds a row to the table.
struct Registered {
    Registered(Budget budget);
};

double secondsOf(const std::function<void()>& work);

/// Lets go of what the heap keeps free and starts the process's peak memory again from what it holds now.
void forgetPeakMemory();

/// A trial in which all of the work counts.
Trial timed(std::function<void()> work);

} // namespace Bench
