#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace TamrixHost {

/// What the program was asked to do, with the defaults of what was not given.
struct CommandLine {
    enum class Task { RUN_SCRIPT, LIST_CLASSES, HELP, VERSION };

    Task task = Task::RUN_SCRIPT;
    std::string script;
    /// Empty when nothing is to be rendered after the script.
    std::string output;
    int width = 640;
    int height = 480;
    int frame = 0;
    std::optional<int> passes;
    bool show = false;
};

/// Arguments that the program does not understand; its text says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

extern const char* const USAGE;
extern const char* const HELP;

/// Takes the arguments without the program's name. Throws UsageError.
CommandLine parseCommandLine(std::span<char* const> arguments);

} // namespace TamrixHost
