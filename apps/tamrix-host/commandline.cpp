#include "commandline.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace TamrixHost {

const char* const USAGE = R"(usage: tamrix-host SCRIPT.ms [-o FILE] [--size WxH] [--frame N] [--passes N] [--show]
       tamrix-host --classes | --help | --version
)";

const char* const HELP = R"(
Loads the Tamrix plug-ins, runs a scene script and renders its active view.

  -o FILE      render after the script and save by the file's extension:
               float formats linear, 8-bit ones with gamma 2.2
  --size WxH   the size of that image (default 640x480)
  --frame N    its frame (default 0)
  --passes N   its pass limit, in place of the script's
  --show       leave quiet mode and keep the windows open until they are closed
  --classes    list the plug-ins' classes and their parameters as JSON
  --help       print this text
  --version    print the version

Ctrl-C stops the render and saves what there is.

Exit status:
  0  success
  1  script error, failed render or failed save
  2  bad usage
  3  the image was saved, but the renderer reported errors
)";

namespace {

constexpr int MAX_SIDE = 32768;
/// So that the frame's time in ticks fits into 32 bits at any frame rate.
constexpr int MAX_FRAME = 400'000;

int number(const std::string_view text, const int low, const int high, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + std::string(text) + "\"");
    }
    return value;
}

void readOutput(CommandLine& line, const std::string_view text) {
    line.output = text;
}

void readSize(CommandLine& line, const std::string_view text) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == text.npos) {
        throw UsageError("--size wants WxH, as in 1920x1080");
    }
    line.width = number(text.substr(0, cross), 1, MAX_SIDE, "the width");
    line.height = number(text.substr(cross + 1), 1, MAX_SIDE, "the height");
}

void readFrame(CommandLine& line, const std::string_view text) {
    line.frame = number(text, -MAX_FRAME, MAX_FRAME, "the frame");
}

void readPasses(CommandLine& line, const std::string_view text) {
    line.passes = number(text, 0, std::numeric_limits<int>::max(), "the pass limit");
}

/// Options that replace running a script.
using TaskOption = std::pair<std::string_view, CommandLine::Task>;
constexpr TaskOption TASKS[] = {
    {"--classes", CommandLine::Task::LIST_CLASSES},
    {"--help", CommandLine::Task::HELP},
    {"--version", CommandLine::Task::VERSION},
};

/// Options followed by a value.
struct ValueOption {
    std::string_view name;
    void (*read)(CommandLine& line, std::string_view value);
};

const ValueOption VALUE_OPTIONS[] = {
    {"-o", readOutput},
    {"--size", readSize},
    {"--frame", readFrame},
    {"--passes", readPasses},
};

} // namespace

CommandLine parseCommandLine(const std::span<char* const> arguments) {
    CommandLine line;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string argument = *next++;
        const auto value = [&]() -> std::string_view {
            if (next == arguments.end() || !**next) {
                throw UsageError(argument + " wants a value");
            }
            return *next++;
        };
        if (const auto task = std::ranges::find(TASKS, argument, &TaskOption::first); task != std::end(TASKS)) {
            if (arguments.size() > 1 && task->second != CommandLine::Task::HELP) {
                throw UsageError(argument + " goes alone");
            }
            line.task = task->second;
            return line;
        }
        if (const auto option = std::ranges::find(VALUE_OPTIONS, argument, &ValueOption::name);
            option != std::end(VALUE_OPTIONS)) {
            option->read(line, value());
        } else if (argument == "--show") {
            line.show = true;
        } else if (argument.starts_with('-')) {
            throw UsageError("unknown option " + argument);
        } else if (!line.script.empty()) {
            throw UsageError("only one script can be run");
        } else {
            line.script = argument;
        }
    }
    if (line.script.empty()) {
        throw UsageError("no script is given");
    }
    return line;
}

} // namespace TamrixHost
