#include "tests/host/scripts/scripttest.h"
#include "tests/support/common/shell.h"

#include <csignal>
#include <filesystem>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// A copy of tamrix-host that has the flat renderer beside it, in the place of the real plug-ins.
class Program : public ScriptTest {
protected:
    Program() {
        fs::copy_file(binFolder() + "/tamrix-host", folder + "/tamrix-host");
        fs::create_symlink(binFolder() + "/FlatRenderer.so", folder + "/TamrixMax.so");
        fs::create_directory(folder + "/scenes");
    }

    /// The shell makes way for the program, and so `$$` is the program's process.
    std::string command(const std::string& arguments) const {
        return "cd " + shellWord(folder) + " && LD_LIBRARY_PATH=" + shellWord(binFolder()) + " exec ./tamrix-host " +
               arguments;
    }

    CommandResult run(const std::string& arguments) const { return runCommand(command(arguments)); }

    /// With both output streams.
    CommandResult runScript(const std::string& script, const std::string& options = "") const {
        writeRealFile(folder + "/scenes/a.ms", script);
        return run("scenes/a.ms " + options + " 2>&1");
    }
};

TEST_F(Program, RunsTheScriptThenRendersItsActiveView) {
    const CommandResult result = runScript(R"(viewport.setCamera (Freecamera fov:20)
                                              print #("ready", 1 + 1)
                                              render outputfile:"own.png")",
                                           "-o out.exr --size 6x3 --frame 2 --passes 5");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, EndsWith("\"ready\"\n2\n"));
    EXPECT_TRUE(picture("scenes/own.png"));
    const OwnedBitmap image = picture("out.exr");
    ASSERT_TRUE(image);
    EXPECT_EQ(std::pair(image->Width(), image->Height()), std::pair(6, 3));
    EXPECT_TRUE(Point3(colorAt(*image, 0)).Equals({5.f, 320.f, 20.f}, 1e-3f));
}

TEST_F(Program, StatusSaysWhatWentWrong) {
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        {"\nBoxx()", "-o a.png", 1, "scenes/a.ms:2: unknown name \"Boxx\"\n"},
        {"renderers.current = FlatRenderer trouble:\"render\"", "-o a.png", 1, "the render failed\n"},
        {"", "-o a.width --size 13x1", 1, "a.width\" could not be saved\n"},
        {"print 1", "-o nowhere/a.png", 1, "its folder does not exist\n"},
        {"renderers.current = FlatRenderer trouble:\"error\"", "-o b.png", 3, "error: 37: A file is missing\n"},
    };
    for (const auto& [script, options, status, message] : cases) {
        const CommandResult result = runScript(script, options);
        EXPECT_EQ(result.status, status) << script;
        EXPECT_THAT(result.output, EndsWith(message));
    }
    EXPECT_FALSE(picture("a.png"));
    EXPECT_TRUE(picture("b.png"));

    const CommandResult missing = run("missing.ms 2>&1");
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.output, EndsWith("missing.ms:0: the script cannot be opened\n"));
}

TEST_F(Program, ScriptErrorsNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Box lenght:1", "scenes/a.ms:1: unknown property \"lenght\" in Box\n"},
        {"b = Box()\nb.length = \"long\"", "scenes/a.ms:2: length: expected a number but got \"long\"\n"},
        {"\n\nloadMaxFile \"gone.max\"", "scenes/a.ms:3: Cannot load \""},
        {"print 1\nx = (1 +", "scenes/a.ms:2: syntax error: expected a value but found the end of the script\n"},
    };
    for (const auto& [script, message] : cases) {
        const CommandResult result = runScript(script, "-o a.png");
        EXPECT_EQ(result.status, 1) << script;
        EXPECT_THAT(result.output, HasSubstr(message));
        EXPECT_THAT(result.output, testing::Not(HasSubstr("\n1\n"))) << "a script with a syntax error ran";
    }
    EXPECT_FALSE(picture("a.png"));
}

TEST_F(Program, BadUsageIsStatus2) {
    for (const std::string arguments : {"", "a.ms --size 0x5", "a.ms --frame x", "a.ms -o", "a.ms --fast"}) {
        const CommandResult result = run(arguments + " 2>&1");
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_THAT(result.output, HasSubstr("usage: tamrix-host"));
    }
}

TEST_F(Program, HelpAndVersion) {
    const CommandResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output,
                StartsWith("usage: tamrix-host SCRIPT.ms [-o FILE] [--size WxH] [--frame N] [--passes N] [--show]\n"));
    EXPECT_THAT(help.output, HasSubstr("\n  FlatRenderer.FlatFp (3 functions)\n"));
    EXPECT_THAT(run("--version").output, StartsWith("tamrix-host "));
}

TEST_F(Program, ClassesAreListedAsJson) {
    ASSERT_EQ(run("--classes > classes.json 2> /dev/null").status, 0);
    const CommandResult parsed =
        runCommand("python3 -c 'import json, sys; c = json.load(sys.stdin); c[0][\"blocks\"][0][\"params\"][2:] = []; "
                   "print(len(c), c[0])' < " +
                   shellWord(folder + "/classes.json"));
    EXPECT_EQ(
        parsed.output,
        "3 {'plugin': 'TamrixMax', 'index': 0, 'name': 'FlatRenderer', 'superClass': 3840, 'classId': [61863, 1], "
        "'blocks': [{'name': 'FlatPb', 'version': 7, 'params': ["
        "{'id': 0, 'name': 'main_passLimit', 'type': 'int', 'default': 32, 'min': 0, 'max': 1000}, "
        "{'id': 1, 'name': 'trouble', 'type': 'string', 'default': '\"none\"', 'min': None, 'max': None}]}]}\n");
}

TEST_F(Program, InterruptStopsTheRenderAndSavesWhatThereIs) {
    writeRealFile(folder + "/a.ms", "renderers.current = FlatRenderer trouble:\"endless\"");
    std::FILE* output = popen(("echo $$; " + command("a.ms -o a.exr 2>&1")).c_str(), "r");
    char line[1024];
    ASSERT_TRUE(std::fgets(line, sizeof(line), output));
    const int process = std::atoi(line);
    while (std::fgets(line, sizeof(line), output)) {
        if (std::string_view(line) == "warning: No end in sight\n") {
            kill(process, SIGINT);
        }
    }
    EXPECT_EQ(pclose(output), 0);
    EXPECT_TRUE(picture("a.exr"));
}

} // namespace
} // namespace Testing
