#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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
    /// In the order given, each once.
    std::vector<int> frames = {0};
    /// With --frames every file name gets its frame's number; with --frame only a name with # characters.
    bool numbersEveryFile = false;
    /// Whether --frame or --frames was given.
    bool framesGiven = false;
    std::optional<int> passes;
    bool show = false;
    bool quiet = false;
    bool halfFloat = false;
    int bits = 8;
    bool alpha = false;
    bool layers = false;
    /// Also the stand-ins of other vendors' plug-ins.
    bool vendors = false;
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

/// Frames as in 1,5,10-20x2: single frames and ranges with an optional step, each frame once. Throws UsageError.
std::vector<int> parseFrames(std::string_view text);

} // namespace TamrixHost
