#include "commandline.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <utility>

namespace TamrixHost {

const char* const USAGE = R"(usage: tamrix-host SCRIPT.ms [-o FILE] [--size WxH] [--frame N | --frames LIST]
                   [--passes N] [--half] [--depth 8|16] [--alpha] [--layers]
                   [--quiet] [--show] [--vendors]
       tamrix-host --classes | --help | --version
)";

const char* const HELP = R"(
Loads the Tamrix plug-ins, runs a scene script and renders its active view.

  -o FILE        render after the script and save by the file's extension
                 (the formats are listed at the end): float formats linear,
                 8-bit ones with gamma 2.2
  --size WxH     the size of that image in pixels (default 640x480)
  --frame N      its frame (default 0); # characters in FILE become its number
  --frames LIST  render each of these frames, as in 0-100 or 1,5,10-20x2 (every
                 second frame from 10 to 20), and save each under a name with
                 its number: in the place of the # characters, padded to their
                 count (shot_####.exr), or else as four digits before the
                 extension (shot.exr gives shot0010.exr); a failed frame does
                 not stop the others. It goes in the place of --frame: only one
                 of the two can be given, once
  --passes N     the pass limit, in passes, in place of the script's; 0 means
                 no limit
  --half         OpenEXR with 16-bit floats (default 32-bit)
  --depth 8|16   bits per channel of PNG and TIFF (default 8)
  --alpha        an alpha channel in PNG, TIFF and Targa; OpenEXR always has one
  --layers       render elements as layers of the OpenEXR file, not as files
                 of their own
  --quiet        print only warnings and errors
  --show         leave quiet mode and keep the windows open until they are
                 closed
  --vendors      also load the stand-ins of other vendors' plug-ins, whose
                 classes scripts then know: PhoenixFDFire, VRayVolumeGrid,
                 PhoenixFDFoam, FumeFX (with the core interface FumeFXCache,
                 whose simulate writes a cache), VRayMtl, VRayLight, StrandHair,
                 BezierHair and the host's Hair and Fur modifier HairMod
  --classes      list the plug-ins' classes and their parameters as JSON
  --help         print this text
  --version      print the version

Scripts set the renderer's limits: main_passLimit in passes and main_timeLimit
in milliseconds of rendering; 0 means no limit, and the render ends at the
first limit that it reaches.

What a script queues to run later, as TamrixRenderer.TamrixFp.loadAndResume and
resumeRender do, runs once the script has ended. A render among it, a resume,
renders the first frame of -o (its elements as files of their own) and saves
it, and the other frames are rendered after it; without -o it renders in the
size of --size, and its picture is saved nowhere. A render state that cannot
be resumed from is an error of the renderer (status 3), and the frame is
rendered afresh.

A progress line names its frame. Without a terminal, one comes at most once a
pass and once every ten seconds. Every render ends with a line that gives the
files saved, the passes done and the time taken.

Ctrl-C (SIGINT), SIGTERM and SIGHUP stop the render, save what there is and end
the program with status 4; a second signal ends it at once, saving nothing more.
Each picture's metadata gives the software, the passes done and the time taken
(ImageDescription, and in OpenEXR tamrix:passes and tamrix:seconds), and for a
frame that a signal stopped, the signal (tamrix:stopped).

Exit status:
  0  success
  1  script error, failed render or failed save (of any frame)
  2  bad usage, an -o of no image format among it
  3  the images were saved, but the renderer reported errors
  4  stopped by a signal; what was rendered is saved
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

/// --frame and --frames each say which frames to render, so only one of them may be given, and only once.
void checkFramesUnset(const CommandLine& line) {
    if (line.framesGiven) {
        throw UsageError("--frame and --frames each give the frames, and only one of them can be given, once");
    }
}

void readFrame(CommandLine& line, const std::string_view text) {
    checkFramesUnset(line);
    line.frames = {number(text, -MAX_FRAME, MAX_FRAME, "the frame")};
    line.numbersEveryFile = false;
    line.framesGiven = true;
}

void readFrames(CommandLine& line, const std::string_view text) {
    checkFramesUnset(line);
    line.frames = parseFrames(text);
    line.numbersEveryFile = true;
    line.framesGiven = true;
}

void readDepth(CommandLine& line, const std::string_view text) {
    line.bits = number(text, 8, 16, "the depth");
    if (line.bits != 8 && line.bits != 16) {
        throw UsageError("--depth is 8 or 16 bits");
    }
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
    {"-o", readOutput},       {"--size", readSize},     {"--frame", readFrame},
    {"--passes", readPasses}, {"--frames", readFrames}, {"--depth", readDepth},
};

/// Options that stand alone and switch something on.
struct SwitchOption {
    std::string_view name;
    bool CommandLine::*value;
};

constexpr SwitchOption SWITCHES[] = {
    {"--show", &CommandLine::show},   {"--quiet", &CommandLine::quiet},   {"--half", &CommandLine::halfFloat},
    {"--alpha", &CommandLine::alpha}, {"--layers", &CommandLine::layers}, {"--vendors", &CommandLine::vendors},
};

/// A frame, or the end of a range, where a minus sign may also stand for the range.
int frameNumber(const std::string_view text, const std::string_view item) {
    if (text.empty()) {
        throw UsageError("\"" + std::string(item) + "\" is not a frame, as in 5, or a range, as in 1-9 or 1-9x2");
    }
    return number(text, -MAX_FRAME, MAX_FRAME, "a frame");
}

/// Frames from `item`: N, A-B or A-BxS, each that is not in `seen` yet.
void appendFrames(const std::string_view item, std::vector<int>& frames, std::set<int>& seen) {
    const std::size_t cross = item.find_first_of("xX");
    const std::string_view range = item.substr(0, cross);
    // The first character may be the sign of the first frame.
    const std::size_t dash = range.find('-', 1);
    const int first = frameNumber(range.substr(0, dash), item);
    const int last = dash == range.npos ? first : frameNumber(range.substr(dash + 1), item);
    const int step = cross == item.npos ? 1 : number(item.substr(cross + 1), 1, 2 * MAX_FRAME, "the step");
    if ((dash == range.npos && cross != item.npos) || last < first) {
        throw UsageError("\"" + std::string(item) +
                         "\" is not a range: it runs from a frame to a later one, as in 1-9x2");
    }
    for (long long frame = first; frame <= last; frame += step) {
        if (seen.insert(int(frame)).second) {
            frames.push_back(int(frame));
        }
    }
}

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
        } else if (const auto flag = std::ranges::find(SWITCHES, argument, &SwitchOption::name);
                   flag != std::end(SWITCHES)) {
            line.*(flag->value) = true;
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
    const bool shapesOutput = line.numbersEveryFile || line.halfFloat || line.bits != 8 || line.alpha || line.layers;
    if (line.output.empty() && shapesOutput) {
        throw UsageError("--frames, --half, --depth, --alpha and --layers are for the file of -o, and none is given");
    }
    return line;
}

std::vector<int> parseFrames(const std::string_view text) {
    std::vector<int> frames;
    std::set<int> seen;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        appendFrames(text.substr(start, comma - start), frames, seen);
        start = comma + 1;
    }
    return frames;
}

} // namespace TamrixHost
