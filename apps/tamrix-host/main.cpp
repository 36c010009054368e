// Loads the plug-ins into the host stand-in, runs a scene script and renders it.

#include "classlist.h"
#include "commandline.h"
#include "console.h"
#include "interfacelist.h"

#include "apps/shared/outputfile.h"
#include "apps/shared/runtexts.h"
#include "apps/shared/stopsignals.h"

#include <host/animation.h>
#include <host/bitmapfiles.h>
#include <host/interface.h>
#include <host/paramblock.h>
#include <host/renderdriver.h>
#include <host/scriptsession.h>
#include <host/viewportdriver.h>
#include <windows/messages.h>
#include <windows/modules.h>
#include <windows/paths.h>
#include <windows/toolkitstartup.h>

#include <wx/toplevel.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>

namespace TamrixHost {
namespace {

namespace fs = std::filesystem;
using HostStandin::HostError;
using namespace TamrixPrograms;

enum ExitStatus { SUCCESS = 0, FAILURE = 1, BAD_USAGE = 2, ERRORS_REPORTED = 3, STOPPED = 4 };

constexpr const char* VERSION = "tamrix-host 1.0 (3ds Max 2019 plug-in interface)";
constexpr const char* PLUGINS[] = {"TamrixMax.so", "TamrixMaxUtils.so"};
constexpr const MCHAR* PASS_LIMIT = u"main_passLimit";

/// The host, from its start to its shutdown.
class RunningHost {
public:
    explicit RunningHost(const bool quiet) { HostStandin::startUp({.quiet = quiet}); }
    RunningHost(const RunningHost&) = delete;
    ~RunningHost() { HostStandin::shutDown(); }
};

/// The stand-ins of other vendors' plug-ins, by library and the function that makes their classes known.
constexpr std::pair<const MCHAR*, const char*> VENDOR_LIBRARIES[] = {
    {u"StandinVendors.dll", "InstallVendorPlugins"},
    {u"FumeFX.dlo", "InstallFumeFx"},
    {u"MultiScatter.dlo", "InstallMultiScatter"},
};

void loadVendorPlugins(Console& console) {
    for (const auto& [library, install] : VENDOR_LIBRARIES) {
        const HMODULE module = LoadLibraryW(library);
        auto* const function = module ? reinterpret_cast<void (*)()>(GetProcAddress(module, install)) : nullptr;
        if (function) {
            function();
        } else {
            console.report("warning: the stand-in " + MSTR(library).ToUTF8() + " of another vendor is missing");
        }
    }
}

/// Scripts can use the host's own classes without the plug-ins, so a missing one is only pointed out.
void loadPlugins(Console& console, const bool vendors) {
    if (vendors) {
        loadVendorPlugins(console);
    }
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* name : PLUGINS) {
        if (fs::exists(folder / name)) {
            HostStandin::loadPlugin(MSTR::FromUTF8((folder / name).string()));
        } else {
            console.report("warning: the plug-in " + (folder / name).string() + " is missing");
        }
    }
    HostStandin::announceStartUp();
}

fs::path absolutePath(const std::string& name) {
    return fs::absolute(WindowsStandin::realPath(MSTR::FromUTF8(name).str()));
}

HostStandin::PictureOptions pictureOptions(const CommandLine& line) {
    return {.halfFloat = line.halfFloat, .bits = line.bits, .alpha = line.alpha};
}

/// Throws HostError, with the name as the user gave it, when the format cannot have what the options ask.
void checkOptions(const CommandLine& line) {
    const MSTR name = MSTR::FromUTF8(line.output);
    HostStandin::pictureFile(name, pictureOptions(line));
    if (line.layers && !HostStandin::canHaveLayers(name)) {
        throw HostError(u"\"" + name + u"\" cannot have layers: only OpenEXR has them");
    }
}

/// The extensions that -o takes, as "bmp, exr, …".
std::string savedExtensionsText() {
    std::string text;
    for (const std::string& extension : HostStandin::savedExtensions()) {
        text += (text.empty() ? "" : ", ") + extension;
    }
    return text;
}

/// Fails now with what would otherwise fail only when the render is done: a name that changes with the frame is tried
/// again before each frame. A folder in the file's place is named as one before its extension is looked at.
void checkOutput(const CommandLine& line) {
    const fs::path path = absolutePath(line.output);
    checkFolder(path, line.output);
    if (line.frames.size() == 1) {
        const int frame = line.frames.front();
        checkTarget(frameFileName(path.string(), frame, line.numbersEveryFile),
                    frameFileName(line.output, frame, line.numbersEveryFile));
    }
}

/// Throws HostError, with the name as the user gave it, when no format has the file's extension or the format cannot
/// have what the options ask.
void checkFormat(const CommandLine& line) {
    if (!HostStandin::canSaveImage(MSTR::FromUTF8(absolutePath(line.output).string()))) {
        throw HostError(MSTR::FromUTF8("no image format has the extension of \"" + line.output +
                                       "\"; -o saves files that end in " + savedExtensionsText()));
    }
    checkOptions(line);
}

void limitPasses(const int passes) {
    const ParamLocation limit = FindParamByName(HostStandin::currentRenderer(), PASS_LIMIT);
    if (!limit || !limit.block->SetValue(limit.def->ID, 0, passes)) {
        throw HostError(u"the renderer has no pass limit");
    }
}

/// The size of the command line.
void setUpSize(const CommandLine& line) {
    GetCOREInterface()->SetRendWidth(line.width);
    GetCOREInterface()->SetRendHeight(line.height);
}

/// That, the pass limit and the frame's time.
void setUpFrame(const CommandLine& line, const int frame) {
    if (line.passes) {
        limitPasses(*line.passes);
    }
    setUpSize(line);
    GetCOREInterface()->SetTime(frame * GetTicksPerFrame());
}

void renderFrame(const CommandLine& line, const int frame, const BitmapInfo& file) {
    setUpFrame(line, frame);
    HostStandin::RenderRequest request = HostStandin::sceneRenderRequest();
    request.file = file;
    request.elementsAsLayers = line.layers;
    if (line.numbersEveryFile) {
        request.frameOfRange = frame;
    }
    HostStandin::render(request);
}

/// Handles every message that waits, and with them what the script queued for the main loop to run once it had
/// returned, as 3ds Max does. Answers whether a render ended meanwhile.
bool runQueuedWork(const Console& console) {
    const int rendersBefore = console.rendersEnded();
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        DispatchMessageW(&message);
    }
    return console.rendersEnded() != rendersBefore;
}

/// The modification time of the file, when there is one.
std::optional<fs::file_time_type> modificationTime(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(file, error);
    return error ? std::nullopt : std::optional(time);
}

/// Runs what the script queued with the first frame set up as render setup's output, so that a render among it, as a
/// resume is, renders that frame and saves it where the host's own render of it would. Answers whether it rendered;
/// throws HostError when it rendered without saving the file.
bool renderQueuedWork(const CommandLine& line, const int frame, const BitmapInfo& file, const Console& console) {
    setUpFrame(line, frame);
    Interface& ip = *GetCOREInterface();
    const BOOL savedFile = ip.GetRendSaveFile();
    const BitmapInfo savedInfo = ip.GetRendFileBI();
    ip.SetRendSaveFile(TRUE);
    ip.GetRendFileBI() = file;
    const std::optional<fs::file_time_type> before = modificationTime(fs::path(MSTR(file.Name()).ToUTF8()));
    const bool rendered = runQueuedWork(console);
    ip.SetRendSaveFile(savedFile);
    ip.GetRendFileBI() = savedInfo;
    const std::optional<fs::file_time_type> after = modificationTime(fs::path(MSTR(file.Name()).ToUTF8()));
    if (rendered && (!after || after == before)) {
        throw HostError(u"the render that the script queued did not save \"" + MSTR(file.Name()) + u"\"");
    }
    return rendered;
}

/// What the frames came to.
struct Outcome {
    std::vector<std::string> saved;
    int failed = 0;
    std::optional<long long> passes;
};

/// The files saved, the passes done and the time taken.
std::string summary(const Outcome& outcome, const std::size_t frames, const std::chrono::steady_clock::duration time) {
    std::string files;
    for (const std::string& name : outcome.saved) {
        files += (files.empty() ? "" : ", ") + printableName(name);
    }
    std::string line = outcome.saved.empty() ? "saved nothing" : "saved " + files;
    line += " (" + std::to_string(outcome.saved.size()) + " of " + std::to_string(frames) +
            (frames == 1 ? " frame, " : " frames, ") + passCount(outcome.passes) + ", " + seconds(time) + ")";
    if (outcome.failed) {
        line += "; " + std::to_string(outcome.failed) + (outcome.failed == 1 ? " frame failed" : " frames failed");
    }
    if (const int number = Console::stoppingSignal()) {
        line += "; stopped by " + signalName(number);
    }
    return line;
}

/// What each picture of a frame keeps of how it came about.
std::vector<HostStandin::PictureNote> pictureNotes(const Console& console,
                                                   const std::chrono::steady_clock::time_point start) {
    std::string software = VERSION;
    software.append(", renderer ").append(HostStandin::currentRenderer().ClassName().ToUTF8());
    std::vector<HostStandin::PictureNote> notes;
    for (PictureNote& note : TamrixPrograms::pictureNotes(
             software, console.passesOfFrame(), std::chrono::steady_clock::now() - start, Console::stoppingSignal())) {
        notes.push_back({std::move(note.name), std::move(note.value)});
    }
    return notes;
}

/// Each frame is saved under its own name, and a failed one does not stop the others. `output` is the absolute
/// form of the output's name.
Outcome renderFrames(const CommandLine& line, const std::string& output, Console& console) {
    Outcome outcome;
    bool isFirst = true;
    for (const int frame : line.frames) {
        if (Console::interruption()) {
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const std::string name = frameFileName(line.output, frame, line.numbersEveryFile);
        console.startFrame(frame);
        bool saved = false;
        try {
            const std::string path = frameFileName(output, frame, line.numbersEveryFile);
            checkTarget(path, name);
            const HostStandin::NoteScope notes([&] { return pictureNotes(console, start); });
            const BitmapInfo file = HostStandin::pictureFile(MSTR::FromUTF8(path), pictureOptions(line));
            // A resume that the script asked for renders the first frame, which is then not rendered again.
            if (!std::exchange(isFirst, false) || !renderQueuedWork(line, frame, file, console)) {
                renderFrame(line, frame, file);
            }
            outcome.saved.push_back(name);
            saved = true;
        } catch (const HostError& error) {
            console.report("frame " + std::to_string(frame) + ": " + error.what());
            ++outcome.failed;
        } catch (const OutputError& error) {
            console.report("frame " + std::to_string(frame) + ": " + error.what());
            ++outcome.failed;
        }
        const std::optional<long long> passes = console.passesOfFrame();
        if (passes) {
            outcome.passes = outcome.passes.value_or(0) + *passes;
        }
        if (saved && line.frames.size() > 1) {
            console.inform("frame " + std::to_string(frame) + ": saved " + printableName(name) + " (" +
                           passCount(passes) + ", " + seconds(std::chrono::steady_clock::now() - start) + ")");
        }
    }
    return outcome;
}

bool isAnyWindowShown() {
    return std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                       [](const wxWindow* window) { return window->IsShown(); });
}

/// Nobody sees the viewport, but objects rely on being drawn: a light then measures itself and reads its profile.
class ViewportPainter final : public RedrawViewsCallback {
public:
    ViewportPainter() {
        GetCOREInterface()->RegisterRedrawViewsCallback(this);
        GetCOREInterface()->ForceCompleteRedraw();
    }
    ViewportPainter(const ViewportPainter&) = delete;
    ~ViewportPainter() override { GetCOREInterface()->UnRegisterRedrawViewsCallback(this); }

    /// Only the selection can have its rollouts open, and a whole scene could take long to draw.
    void proc(Interface* const ip) override {
        for (int i = 0; i < ip->GetSelNodeCount(); ++i) {
            HostStandin::drawAlone(ip->GetActiveViewExp(), *ip->GetSelNode(i));
        }
    }
};

void keepWindowsOpen() {
    ViewportPainter painter;
    if (Bitmap* image = GetCOREInterface()->GetLastRenderedImage(); image && !isAnyWindowShown()) {
        image->Display(nullptr, BMM_RND);
    }
    constexpr DWORD INTERRUPT_CHECK_MS = 100;
    while (isAnyWindowShown() && !Console::interruption()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INTERRUPT_CHECK_MS, QS_ALLINPUT);
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            DispatchMessageW(&message);
        }
    }
}

ExitStatus runScript(const CommandLine& line, Console& console) {
    const auto start = std::chrono::steady_clock::now();
    // The script's folder becomes the current one.
    const std::string output = line.output.empty() ? "" : absolutePath(line.output).string();
    if (!line.output.empty()) {
        checkOutput(line);
        try {
            checkFormat(line);
        } catch (const HostError& error) {
            console.report(std::string("tamrix-host: ") + error.what());
            return BAD_USAGE;
        }
    }

    // For the file names that plug-ins take as plain text.
    const fs::path script = absolutePath(line.script);
    std::error_code reportedWithTheScript;
    fs::current_path(script.parent_path(), reportedWithTheScript);

    HostStandin::ScriptSession session(&Console::interruption());
    try {
        session.runFile(MSTR::FromUTF8(script.string()), MSTR::FromUTF8(line.script));
    } catch (const HostError& error) {
        console.report(error.what());
        return Console::stoppingSignal() ? STOPPED : FAILURE;
    }
    Outcome outcome;
    if (line.output.empty()) {
        // A resume renders at the script's time, in the size of the command line.
        setUpSize(line);
        runQueuedWork(console);
    } else {
        outcome = renderFrames(line, output, console);
        console.inform(summary(outcome, line.frames.size(), std::chrono::steady_clock::now() - start));
    }
    // Closing the windows with Ctrl-C stops no render.
    const bool wasStopped = Console::stoppingSignal() != 0;
    if (line.show) {
        keepWindowsOpen();
    }
    if (outcome.failed) {
        return FAILURE;
    }
    if (wasStopped) {
        return STOPPED;
    }
    return console.sawErrors() && GetCOREInterface()->GetLastRenderedImage() ? ERRORS_REPORTED : SUCCESS;
}

/// The host keeps its drives, registry and settings in its home, which cannot be made where a file stands.
void checkHome() {
    const std::string home = WindowsStandin::tamrixHome();
    struct stat status = {};
    if (stat(home.c_str(), &status) == 0 ? !S_ISDIR(status.st_mode) : errno == ENOTDIR) {
        throw HostError(MSTR::FromUTF8("the home folder \"" + home + "\" (TAMRIX_HOME) is not a folder"));
    }
}

ExitStatus runInHost(const CommandLine& line) {
    Console console(line.quiet);
    try {
        checkHome();
        if (!StartToolkit() && line.show) {
            throw HostError(u"--show needs a display");
        }
        const RunningHost host(!line.show);
        loadPlugins(console, line.vendors);
        if (line.task == CommandLine::Task::RUN_SCRIPT) {
            return runScript(line, console);
        }
        if (line.task == CommandLine::Task::HELP) {
            std::cout << USAGE << HELP << "\nImage formats that -o saves, by extension:\n  " << savedExtensionsText()
                      << "\n"
                      << interfaceListAsText() << std::flush;
            return std::cout ? SUCCESS : FAILURE;
        }
        return (std::cout << classListAsJson() << std::flush) ? SUCCESS : FAILURE;
    } catch (const std::exception& error) {
        console.report(std::string("tamrix-host: ") + error.what());
        return FAILURE;
    }
}

} // namespace
} // namespace TamrixHost

int main(const int count, char** arguments) {
    using namespace TamrixHost;
    CommandLine line;
    try {
        line = parseCommandLine({arguments + 1, arguments + count});
    } catch (const UsageError& error) {
        std::cerr << "tamrix-host: " << error.what() << '\n' << USAGE;
        return BAD_USAGE;
    }
    switch (line.task) {
    case CommandLine::Task::VERSION:
        std::cout << VERSION << '\n';
        return SUCCESS;
    default:
        return runInHost(line);
    }
}
