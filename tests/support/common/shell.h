#pragma once

#include <cstdint>
#include <string>

namespace Testing {

struct CommandResult {
    /// -1 when a signal ended it.
    int status = -1;
    std::string output;
    /// Of `runMeasuredCommand`: the most memory, in bytes, that the command or any program that it waited for held at
    /// once.
    std::int64_t peakMemory = 0;
};

/// Runs a command line through the shell, for a second opinion from another program. Collects its standard output.
CommandResult runCommand(const std::string& command);

/// Runs a command line as `runCommand` does, and says the most memory that it held.
CommandResult runMeasuredCommand(const std::string& command);

/// The text as one word of a command line.
std::string shellWord(const std::string& text);

/// All bytes of a real file; none when it cannot be read.
std::string readRealFile(const std::string& path);
void writeRealFile(const std::string& path, const std::string& bytes);

} // namespace Testing
