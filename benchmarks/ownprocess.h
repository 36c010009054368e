#pragma once

// Trials that run in a process of their own, a fresh one of this program, so that what they hold at their peak is
// theirs alone: a floor's peak memory, or what a whole process takes.

#include <functional>
#include <string>

namespace Bench {

/// What a trial took in its own process, and the most memory that the process held.
struct ProcessResult {
    double seconds;
    double peakMebibytes;
};

/// At namespace scope, or while rows are being registered: a trial that `runInOwnProcess` can run by its name.
void registerProcessTrial(const std::string& name, std::function<double()> trial);

/// Starts this program again to run the trial of that name, and waits for it. Throws when it fails.
ProcessResult runInOwnProcess(const std::string& name);

/// When this process was started to run a trial, runs it, writes what it took, and answers the exit status.
/// Otherwise it answers -1, and the program goes on as usual.
int runProcessTrialIfAsked(int argc, char** argv);

} // namespace Bench
