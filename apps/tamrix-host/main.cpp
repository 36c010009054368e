// Loads the plug-ins into the host stand-in, runs a scene script and renders it.

#include "classlist.h"
#include "commandline.h"
#include "console.h"
#include "interfacelist.h"

#include <host/animation.h>
#include <host/bitmapfiles.h>
#include <host/interface.h>
#include <host/paramblock.h>
#include <host/renderdriver.h>
#include <host/scriptsession.h>
#include <host/viewportdriver.h>
#include <windows/messages.h>
#include <windows/paths.h>
#include <windows/toolkitstartup.h>

#include <wx/toplevel.h>

#include <filesystem>
#include <iostream>

namespace TamrixHost {
namespace {

namespace fs = std::filesystem;
using HostStandin::HostError;

enum ExitStatus { SUCCESS = 0, FAILURE = 1, BAD_USAGE = 2, ERRORS_REPORTED = 3 };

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

/// Scripts can use the host's own classes without the plug-ins, so a missing one is only pointed out.
void loadPlugins(Console& console) {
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

/// Fails now with what would otherwise fail only when the render is done.
BitmapInfo checkedOutput(const std::string& name) {
    const fs::path path = absolutePath(name);
    const MSTR fileName = MSTR::FromUTF8(path.string());
    if (!HostStandin::canSaveImage(fileName)) {
        throw HostError(MSTR::FromUTF8("no image format has the extension of \"" + name + "\""));
    }
    if (!fs::is_directory(path.parent_path())) {
        throw HostError(MSTR::FromUTF8("\"" + name + "\" cannot be saved: its folder does not exist"));
    }
    return HostStandin::pictureFile(fileName);
}

void limitPasses(const int passes) {
    const ParamLocation limit = FindParamByName(HostStandin::currentRenderer(), PASS_LIMIT);
    if (!limit || !limit.block->SetValue(limit.def->ID, 0, passes)) {
        throw HostError(u"the renderer has no pass limit");
    }
}

void renderActiveView(const CommandLine& line, const BitmapInfo& file) {
    Interface& ip = *GetCOREInterface();
    if (line.passes) {
        limitPasses(*line.passes);
    }
    ip.SetRendWidth(line.width);
    ip.SetRendHeight(line.height);
    ip.SetTime(line.frame * GetTicksPerFrame());
    HostStandin::RenderRequest request = HostStandin::sceneRenderRequest();
    request.file = file;
    HostStandin::render(request);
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
    const std::optional<BitmapInfo> output =
        line.output.empty() ? std::nullopt : std::optional(checkedOutput(line.output));

    // For the file names that plug-ins take as plain text.
    const fs::path script = absolutePath(line.script);
    std::error_code reportedWithTheScript;
    fs::current_path(script.parent_path(), reportedWithTheScript);

    HostStandin::ScriptSession session(&Console::interruption());
    try {
        session.runFile(MSTR::FromUTF8(script.string()), MSTR::FromUTF8(line.script));
    } catch (const HostError& error) {
        console.report(error.what());
        return FAILURE;
    }
    if (output) {
        renderActiveView(line, *output);
    }
    if (line.show) {
        keepWindowsOpen();
    }
    return console.sawErrors() && GetCOREInterface()->GetLastRenderedImage() ? ERRORS_REPORTED : SUCCESS;
}

ExitStatus runInHost(const CommandLine& line) {
    Console console;
    try {
        if (!StartToolkit() && line.show) {
            throw HostError(u"--show needs a display");
        }
        const RunningHost host(!line.show);
        loadPlugins(console);
        if (line.task == CommandLine::Task::RUN_SCRIPT) {
            return runScript(line, console);
        }
        if (line.task == CommandLine::Task::HELP) {
            return (std::cout << USAGE << HELP << interfaceListAsText() << std::flush) ? SUCCESS : FAILURE;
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
