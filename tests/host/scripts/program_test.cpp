#include "tests/host/scripts/scripttest.h"
#include "tests/support/common/shell.h"

#include <host/animation.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// What oiiotool says of the picture's metadata.
std::string metadataOf(const std::string& file) {
    return runCommand("oiiotool --info -v " + shellWord(file) + " 2>&1").output;
}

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
    EXPECT_THAT(result.output, HasSubstr("\"ready\"\n2\n"));
    EXPECT_THAT(result.output, ContainsRegex("\nsaved out.exr \\(1 of 1 frame, 5 passes, [0-9.]+ s\\)\n$"));
    EXPECT_TRUE(picture("scenes/own.png"));
    const OwnedBitmap image = picture("out.exr");
    ASSERT_TRUE(image);
    EXPECT_EQ(std::pair(image->Width(), image->Height()), std::pair(6, 3));
    EXPECT_TRUE(Point3(colorAt(*image, 0)).Equals({5.f, 320.f, 20.f}, 1e-3f));
}

TEST_F(Program, StatusSaysWhatWentWrong) {
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        {"\nBoxx()", "-o a.png", 1, "scenes/a.ms:2: unknown name \"Boxx\"\n"},
        {"renderers.current = FlatRenderer trouble:\"render\"", "-o a.png", 1, "frame 0: the render failed\n"},
        {"", "-o a.width --size 13x1", 1, "a.width\" could not be saved\n"},
        {"print 1", "-o nowhere/a.png", 1, "\"nowhere/a.png\" cannot be saved: its folder does not exist\n"},
        {"renderers.current = FlatRenderer trouble:\"error\"", "-o b.png", 3, "error: 37: A file is missing\n"},
        {"print 1", "-o a.png --half", 2, "\"a.png\" cannot have half floats: only OpenEXR has them\n"},
        {"print 1", "-o a.jpg --depth 16", 2, "cannot have 16 bits: only PNG and TIFF have them\n"},
        {"print 1", "-o a.bmp --alpha", 2, "cannot have alpha: only PNG, TIFF, Targa and OpenEXR have it\n"},
        {"print 1", "-o a.tif --layers", 2, "\"a.tif\" cannot have layers: only OpenEXR has them\n"},
        {"print 1", "-o a.xyz", 2, "no image format has the extension of \"a.xyz\"; -o saves files that end in bmp, "},
    };
    for (const auto& [script, options, status, message] : cases) {
        const CommandResult result = runScript(script, options);
        EXPECT_EQ(result.status, status) << script << " " << options;
        EXPECT_THAT(result.output, HasSubstr(message)) << script << " " << options;
    }
    EXPECT_FALSE(picture("a.png"));
    EXPECT_TRUE(picture("b.png"));

    const CommandResult missing = run("scenes/missing.ms 2>&1");
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.output,
                EndsWith("\nscenes/missing.ms: the script cannot be opened: No such file or directory\n"));
    const CommandResult folder = run("scenes 2>&1");
    EXPECT_THAT(folder.output, EndsWith("\nscenes: the script cannot be opened: Is a directory\n"));
}

TEST_F(Program, AnOutputThatCannotBeSavedFailsBeforeTheScriptWithTheReason) {
    fs::create_directory(folder + "/taken.png");
    fs::create_directory(folder + "/taken_3.png");
    fs::create_directory(folder + "/adir");
    writeRealFile(folder + "/plain", "");
    const std::pair<const char*, const char*> cases[] = {
        {"-o taken.png", "\"taken.png\" cannot be saved: it is a folder\n"},
        {"-o adir", "\"adir\" cannot be saved: it is a folder\n"},
        {"--frame 3 -o taken_#.png", "\"taken_3.png\" cannot be saved: it is a folder\n"},
        {"-o /proc/a.png", "\"/proc/a.png\" cannot be saved: the folder \"/proc\" cannot be written to: it takes no "
                           "new files\n"},
        {"-o plain/a.png", "\"plain/a.png\" cannot be saved: its folder \"plain\" is a file\n"},
        {"-o plain/deeper/a.png", "\"plain/deeper/a.png\" cannot be saved: its folder \"plain/deeper\" cannot be "
                                  "reached: Not a directory\n"},
    };
    for (const auto& [options, message] : cases) {
        const CommandResult result = runScript("print \"ran\"", options);
        EXPECT_EQ(result.status, 1) << options;
        EXPECT_THAT(result.output, EndsWith(std::string("tamrix-host: ") + message)) << options;
        EXPECT_THAT(result.output, testing::Not(HasSubstr("ran"))) << options;
    }
}

TEST_F(Program, AHomeThatIsAFileIsNamedAtTheStart) {
    writeRealFile(folder + "/home", "");
    const CommandResult result =
        runCommand("cd " + shellWord(folder) + " && TAMRIX_HOME=" + shellWord(folder + "/home") +
                   " LD_LIBRARY_PATH=" + shellWord(binFolder()) + " ./tamrix-host --classes 2>&1");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output,
                EndsWith("tamrix-host: the home folder \"" + folder + "/home\" (TAMRIX_HOME) is not a folder\n"));
    EXPECT_EQ(readRealFile(folder + "/home"), "") << "it is left as it was";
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
    for (const std::string arguments :
         {"", "a.ms --size 0x5", "a.ms --frame x", "a.ms -o", "a.ms --fast", "a.ms --frames 5-1", "a.ms --frames 1-",
          "a.ms --frames 1,,2", "a.ms --frames x2", "a.ms --frames 4x2", "a.ms --frames 1-9x0",
          "a.ms --depth 12 -o a.png", "a.ms --frames 1-3", "a.ms --half", "a.ms --frame 2 --frames 0-1 -o a.exr",
          "a.ms --frames 0-1 --frame 2 -o a.exr", "a.ms --frame 1 --frame 2 -o a.exr"}) {
        const CommandResult result = run(arguments + " 2>&1");
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_THAT(result.output, HasSubstr("usage: tamrix-host"));
    }
}

TEST_F(Program, HelpAndVersion) {
    const CommandResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output,
                StartsWith("usage: tamrix-host SCRIPT.ms [-o FILE] [--size WxH] [--frame N | --frames LIST]\n"));
    // What a farm's operator needs to know: units, what 0 means, and what each status says.
    for (const char* text :
         {"in pixels", "in passes", "0 means\n                 no limit", "main_timeLimit\nin milliseconds",
          "SIGTERM and SIGHUP", "4  stopped by a signal", "(tamrix:stopped)"}) {
        EXPECT_THAT(help.output, HasSubstr(text));
    }
    EXPECT_THAT(help.output, HasSubstr("\n  FlatRenderer.FlatFp (3 functions)\n"));
    EXPECT_THAT(help.output, ContainsRegex("\nImage formats that -o saves, by extension:\n  bmp, .*exr, .*png"));
    EXPECT_THAT(run("--version").output, StartsWith("tamrix-host "));
}

TEST_F(Program, OtherVendorsPlugInsAreThereOnlyWhenAskedFor) {
    const std::string script = "f = FumeFX(); h = HairMod(); p = PhoenixFDFire()\n";
    const CommandResult without = runScript(script);
    EXPECT_EQ(without.status, 1);
    EXPECT_THAT(without.output, HasSubstr("a.ms:1:"));

    EXPECT_THAT(runScript(script, "--vendors").output,
                HasSubstr("warning: the stand-in StandinVendors.dll of another vendor is missing"));
    for (const char* library : {"/libStandinVendors.so", "/libFumeFX.so", "/libMultiScatter.so"}) {
        fs::create_symlink(binFolder() + library, folder + library);
    }
    const CommandResult with = runScript(script, "--vendors");
    EXPECT_EQ(with.status, 0) << with.output;
    EXPECT_THAT(with.output, testing::Not(HasSubstr("another vendor")));
}

TEST_F(Program, ClassesAreListedAsJson) {
    ASSERT_EQ(run("--classes > classes.json 2> /dev/null").status, 0);
    const CommandResult parsed =
        runCommand("python3 -c 'import json, sys; c = json.load(sys.stdin); c[0][\"blocks\"][0][\"params\"][2:] = []; "
                   "print(len(c), c[0])' < " +
                   shellWord(folder + "/classes.json"));
    EXPECT_EQ(parsed.output,
              "3 {'plugin': 'TamrixMax', 'index': 0, 'name': 'FlatRenderer', 'superClass': 3840, "
              "'superClassName': 'RendererClass', 'classId': [61863, 1], "
              "'blocks': [{'name': 'FlatPb', 'version': 7, 'params': ["
              "{'id': 0, 'name': 'main_passLimit', 'type': 'int', 'default': 32, 'min': 0, 'max': 1000}, "
              "{'id': 1, 'name': 'trouble', 'type': 'string', 'default': '\"none\"', 'min': None, 'max': None}]}]}\n");
}

/// Runs the script in a session of its own and signals it once the render is under way.
class Signals : public Program {
protected:
    /// Sends `signals` one by one to the process that `program` (tamrix-host, or what starts it) runs in, or to its
    /// whole process group, as a terminal's Ctrl-C does. Whatever is left of the session after a minute is killed.
    int interrupt(const std::string& trouble, const std::vector<int>& signals,
                  const std::string& program = "./tamrix-host", const bool toGroup = false) {
        writeRealFile(folder + "/a.ms", "renderers.current = FlatRenderer trouble:\"" + trouble + "\"");
        const std::string line = "echo $$; cd " + shellWord(folder) + " && LD_LIBRARY_PATH=" + shellWord(binFolder()) +
                                 " exec setsid " + program + " a.ms -o a.exr 2>&1";
        std::FILE* output = popen(line.c_str(), "r");
        char text[1024];
        EXPECT_TRUE(std::fgets(text, sizeof(text), output));
        const int process = std::atoi(text);
        std::atomic<bool> ended = false;
        std::thread deadline([&] {
            for (int tenths = 0; tenths < 600 && !ended; ++tenths) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!ended) {
                kill(-process, SIGKILL);
            }
        });
        while (std::fgets(text, sizeof(text), output)) {
            printed += text;
            if (std::string_view(text) == "warning: No end in sight\n") {
                for (const int number : signals) {
                    kill(toGroup ? -process : process, number);
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
        }
        ended = true;
        deadline.join();
        return pclose(output);
    }

    std::string printed;
};

TEST_F(Signals, EachStopsTheRenderSavesWhatThereIsAndSaysSo) {
    for (const auto& [number, name] : {std::pair(SIGINT, "SIGINT"), {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}) {
        fs::remove(folder + "/a.exr");
        printed.clear();
        const int status = interrupt("endless", {number});
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 4) << name;
        EXPECT_TRUE(picture("a.exr")) << name;
        EXPECT_THAT(printed, ContainsRegex("\nsaved a.exr \\(1 of 1 frame, 32 passes, [0-9.]+ s\\); stopped by " +
                                           std::string(name) + "\n$"));
        // A farm that finds the file can tell that it is not finished.
        const std::string metadata = metadataOf(folder + "/a.exr");
        EXPECT_THAT(metadata, ContainsRegex("ImageDescription: \"stopped by " + std::string(name) +
                                            " \\(32 passes, [0-9.]+ s\\)\"\n"));
        EXPECT_THAT(metadata, HasSubstr("tamrix:stopped: \"" + std::string(name) + "\"\n"));
    }
}

TEST_F(Signals, SecondOneEndsTheProgramAtOnce) {
    const int status = interrupt("stubborn", {SIGTERM, SIGTERM});
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(picture("a.exr"));
}

/// A copy of ./run in a project of its own where nothing is missing and everything is built: its cmake says so as
/// ninja does. Answers the project's folder.
std::string projectWithRun(const std::string& folder) {
    const std::string root = folder + "/project";
    fs::create_directories(root + "/build/bin");
    fs::create_directories(root + "/scripts");
    fs::create_directories(root + "/tools");
    fs::copy_file(sourceFolder() + "/run", root + "/run");
    fs::copy_file(sourceFolder() + "/scripts/with-display", root + "/scripts/with-display");
    writeRealFile(root + "/packages.txt", "");
    writeRealFile(root + "/build/build.ninja", "");
    writeRealFile(root + "/tools/cmake",
                  "#!/bin/sh\necho '[0/2] Re-checking globbed directories...'\necho 'ninja: no work to do.'\n");
    fs::permissions(root + "/tools/cmake", fs::perms::owner_exec, fs::perm_options::add);
    fs::create_symlink(folder + "/tamrix-host", root + "/build/bin/tamrix-host");
    return root;
}

// A farm reads what the script prints, and only that.
TEST_F(Program, RunKeepsTheBuildsLinesOffStandardOutput) {
    const std::string root = projectWithRun(folder);
    writeRealFile(folder + "/scenes/a.ms", "print \"ready\"");
    const CommandResult result =
        runCommand("cd " + shellWord(folder) + " && LD_LIBRARY_PATH=" + shellWord(binFolder()) +
                   " PATH=" + shellWord(root + "/tools") + ":\"$PATH\" " + shellWord(root + "/run") +
                   " render scenes/a.ms -o a.exr --size 2x1 2> build.log");
    EXPECT_EQ(result.status, 0) << readRealFile(folder + "/build.log");
    EXPECT_EQ(result.output, "\"ready\"\n");
    EXPECT_THAT(readRealFile(folder + "/build.log"), HasSubstr("ninja: no work to do.\n"));
}

// On a terminal the progress line is rewritten in place, and says which frame it is about.
TEST_F(Program, TheProgressLineOnATerminalNamesItsFrame) {
    writeRealFile(folder + "/scenes/a.ms", "renderers.current = FlatRenderer main_passLimit:2");
    const CommandResult result = runCommand("script -qec " +
                                            shellWord(command("scenes/a.ms --frames 3,4 --size 2x1 -o "
                                                              "f_#.exr")) +
                                            " /dev/null");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("\r\x1b[Kframe 3: Rendering pass"));
    EXPECT_THAT(result.output, HasSubstr("\r\x1b[Kframe 4: Rendering pass"));
}

// The program as the README has a farm start it: through ./run, which finds no display and starts one.
TEST_F(Signals, ReachTheProgramThroughWhatStartsIt) {
    const std::string root = projectWithRun(folder);
    const std::string withDisplay = "env -u DISPLAY " + shellWord(root + "/scripts/with-display") + " ./tamrix-host";
    const std::string run =
        "env -u DISPLAY PATH=" + shellWord(root + "/tools") + ":\"$PATH\" " + shellWord(root + "/run") + " render";
    const std::tuple<std::string, int, bool> cases[] = {{withDisplay, SIGTERM, false},
                                                        {withDisplay, SIGINT, true},
                                                        {run, SIGTERM, false},
                                                        {run, SIGHUP, false},
                                                        {run, SIGINT, true}};
    for (const auto& [program, number, toGroup] : cases) {
        const std::string what = program + " with signal " + std::to_string(number) + (toGroup ? " to the group" : "");
        fs::remove(folder + "/a.exr");
        printed.clear();
        const int status = interrupt("endless", {number}, program, toGroup);
        ASSERT_TRUE(WIFEXITED(status)) << what << "\n" << printed;
        EXPECT_EQ(WEXITSTATUS(status), 4) << what << "\n" << printed;
        EXPECT_TRUE(picture("a.exr")) << what;
        EXPECT_THAT(printed, ContainsRegex("\nsaved a.exr \\(1 of 1 frame, 32 passes, [0-9.]+ s\\); stopped by SIG"))
            << what;
    }
}

TEST_F(Program, FramesOfARangeAreRenderedAndNumbered) {
    // The background turns from black to red over ten frames, and the flat renderer shows the time in the first pixel.
    const std::string script = "renderers.current = FlatRenderer main_passLimit:3\n"
                               "animate on (at time 0 backgroundColor = color 0 0 0\n"
                               "            at time 10 backgroundColor = color 255 0 0)";
    fs::create_directory(folder + "/out");
    const CommandResult padded = runScript(script, "--size 4x2 --frames 1-5x2,8 -o 'out/shot_###.exr' < /dev/null");
    EXPECT_EQ(padded.status, 0);
    const CommandResult appended = runScript(script, "--size 4x2 --frames 2,3 -o out/shot.exr");
    EXPECT_EQ(appended.status, 0);
    const std::pair<const char*, int> files[] = {{"out/shot_001.exr", 1}, {"out/shot_003.exr", 3},
                                                 {"out/shot_005.exr", 5}, {"out/shot_008.exr", 8},
                                                 {"out/shot0002.exr", 2}, {"out/shot0003.exr", 3}};
    for (const auto& [name, frame] : files) {
        const OwnedBitmap image = picture(name);
        ASSERT_TRUE(image) << name;
        EXPECT_NEAR(colorAt(*image, 0).g, float(frame * GetTicksPerFrame()), 1e-3f) << name;
        EXPECT_NEAR(colorAt(*image, 1).r, float(frame) / 10.f, 1e-5f) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder + "/out"), {}), std::ssize(files));

    // Without a terminal, each frame gets a progress line and a line of its own, and the run a summary.
    EXPECT_THAT(padded.output, HasSubstr("\nframe 3: Rendering pass 1 0%\nframe 3: saved"));
    EXPECT_THAT(padded.output, ContainsRegex("\nframe 3: saved out/shot_003.exr \\(3 passes, [0-9.]+ s\\)\n"));
    EXPECT_THAT(padded.output, ContainsRegex("\nsaved out/shot_001.exr, out/shot_003.exr, out/shot_005.exr, "
                                             "out/shot_008.exr \\(4 of 4 frames, 12 passes, [0-9.]+ s\\)\n$"));

    // --frame names a file only where it has # characters; --quiet keeps the lines about progress to itself.
    EXPECT_EQ(runScript(script, "--frame 7 -o one_#.exr").status, 0);
    EXPECT_TRUE(picture("one_7.exr"));
    const CommandResult quiet = runScript("print 1", "--frames 1,2 -o quiet.exr --quiet");
    EXPECT_THAT(quiet.output, EndsWith("missing\n1\n"));
}

TEST_F(Program, RangesNumberFramesBeforeZeroAndTheElementsOwnFiles) {
    const CommandResult result =
        runScript("renderers.current = FlatRenderer()\n"
                  "(maxOps.getCurRenderElementMgr()).addRenderElement (Green bitmap:\"g.exr\")",
                  "--frames -2--1 -o neg.exr --size 2x1");
    EXPECT_EQ(result.status, 0);
    for (const char* name : {"neg-0002.exr", "neg-0001.exr", "scenes/g-0002.exr", "scenes/g-0001.exr"}) {
        EXPECT_TRUE(picture(name)) << name;
    }
    EXPECT_EQ(runScript("print 1", "--frame -3 -o 'neg_##' --size 2x1").status, 2) << "a name without an extension";
    EXPECT_EQ(runScript("print 1", "--frame -3 -o 'neg_##.exr' --size 2x1").status, 0);
    EXPECT_TRUE(picture("neg_-03.exr"));
}

TEST_F(Program, FailedFrameLeavesTheOthers) {
    // A folder in the place of frame 1's file.
    fs::create_directory(folder + "/f_1.png");
    const CommandResult result = runScript("print 1", "--frames 0-2 -o f_#.png --size 2x1");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(picture("f_0.png"));
    EXPECT_TRUE(picture("f_2.png"));
    EXPECT_THAT(result.output, HasSubstr("\nframe 1: \"f_1.png\" cannot be saved: it is a folder\n"));
    // Before its render, which is not counted.
    EXPECT_THAT(result.output, ContainsRegex("\nsaved f_0.png, f_2.png \\(2 of 3 frames, 64 passes, [0-9.]+ s\\); "
                                             "1 frame failed\n$"));
}

TEST_F(Program, EachPictureSaysHowItCameAbout) {
    const std::string script = "renderers.current = FlatRenderer()\n"
                               "(maxOps.getCurRenderElementMgr()).addRenderElement (Green elementName:\"Spare\")\n";
    ASSERT_EQ(runScript(script, "-o noted.exr --size 4x2 --passes 5").status, 0);
    ASSERT_EQ(runScript(script, "-o noted.png --size 4x2 --passes 5").status, 0);
    for (const char* name : {"noted.exr", "noted_Spare.exr", "noted.png"}) {
        const std::string metadata = metadataOf(folder + "/" + name);
        EXPECT_THAT(metadata, HasSubstr("Software: \"tamrix-host 1.0 (3ds Max 2019 plug-in interface), renderer "
                                        "FlatRenderer\"\n"))
            << name;
        EXPECT_THAT(metadata, ContainsRegex("ImageDescription: \"5 passes, [0-9.]+ s\"\n")) << name;
        EXPECT_THAT(metadata, testing::Not(HasSubstr("stopped"))) << name;
    }
    // OpenEXR keeps the numbers as numbers.
    EXPECT_THAT(metadataOf(folder + "/noted.exr"), HasSubstr("tamrix:passes: 5\n"));
    EXPECT_THAT(metadataOf(folder + "/noted.exr"), ContainsRegex("tamrix:seconds: [0-9.e-]+\n"));
}

TEST_F(Program, ANameWithAControlCharacterIsQuotedWhereTheLinesNameTheFiles) {
    const CommandResult result = runScript("print 1", "--frames 0,1 --size 2x1 -o 'two\nlines_#.exr'");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(fs::exists(folder + "/two\nlines_0.exr"));
    EXPECT_THAT(result.output, HasSubstr("\nframe 1: saved \"two\\nlines_1.exr\" ("));
    EXPECT_THAT(result.output,
                ContainsRegex("\nsaved \"two\\\\nlines_0.exr\", \"two\\\\nlines_1.exr\" \\(2 of 2 frames, "));
}

TEST_F(Program, ReadOnlyFolderFailsBeforeTheScriptWithTheReason) {
    fs::create_directories(folder + "/locked/in");
    // Root writes anywhere that is not mounted read-only.
    const std::string lock = geteuid() == 0 ? "unshare -m sh -c 'mount --bind locked locked && "
                                              "mount -o remount,bind,ro locked locked && exec \"$0\" \"$@\"' "
                                            : "chmod -R a-w locked && ";
    writeRealFile(folder + "/scenes/a.ms", "print \"ran\"");
    const CommandResult result =
        runCommand("cd " + shellWord(folder) + " && LD_LIBRARY_PATH=" + shellWord(binFolder()) + " " + lock +
                   "./tamrix-host scenes/a.ms -o locked/in/a.png 2>&1");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output,
                EndsWith("\"locked/in/a.png\" cannot be saved: the folder \"locked/in\" cannot be "
                         "written to: " +
                         std::string(geteuid() == 0 ? "Read-only file system" : "Permission denied") + "\n"));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("ran")));
}

TEST_F(Program, PictureFormatsHoldWhatTheOptionsAsk) {
    const std::string script = "renderers.current = FlatRenderer()\n"
                               "backgroundColor = color 255 128 0\n"
                               "(maxOps.getCurRenderElementMgr()).addRenderElement (Green elementName:\"Lit.Green\")\n"
                               "(maxOps.getCurRenderElementMgr()).addRenderElement (Green elementName:\"Spare\")\n";
    EXPECT_EQ(runScript(script, "--size 5x3 --layers -o layers.exr").status, 0);
    EXPECT_EQ(runScript(script, "--size 5x3 --half -o half.exr").status, 0);
    EXPECT_EQ(runScript(script, "--size 5x3 --depth 16 --alpha -o deep.png").status, 0);
    EXPECT_EQ(runScript(script + "render outputfile:\"../script.tif\" depth:16 alpha:true", "").status, 0);
    EXPECT_EQ(runScript(script + "render outputfile:\"../script.exr\" half:true layers:true", "").status, 0);
    EXPECT_EQ(runScript(script + "render outputfile:\"../script.tga\" alpha:true", "").status, 0);

    const auto describe = [&](const std::string& name) {
        return runCommand("oiiotool --info -v " + shellWord(folder + "/" + name) + " 2>&1").output;
    };
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"layers.exr",
         {"12 channel, float openexr",
          "channel list: R, G, B, A, Lit_Green.R, Lit_Green.G, Lit_Green.B, Lit_Green.A, Spare.R, "
          "Spare.G, Spare.B, Spare.A\n"}},
        {"half.exr", {"4 channel, half openexr", "channel list: R, G, B, A\n"}},
        {"half_Spare.exr", {"4 channel, half openexr"}},
        {"deep.png", {"4 channel, uint16 png"}},
        {"script.tif", {"4 channel, uint16 tiff"}},
        {"script.exr", {"12 channel, half openexr"}},
        {"script.tga", {"4 channel, uint8 targa"}},
    };
    for (const auto& [name, texts] : cases) {
        for (const std::string& text : texts) {
            EXPECT_THAT(describe(name), HasSubstr(text)) << name;
        }
    }
    // The flat renderer paints its elements green and opaque.
    const CommandResult layer = runCommand("oiiotool " + shellWord(folder + "/layers.exr") +
                                           " --ch Spare.R,Spare.G,Spare.B,Spare.A --printstats");
    EXPECT_THAT(layer.output, HasSubstr("Stats Min: 0.000000 1.000000 0.000000 1.000000 (float)\n"
                                        "    Stats Max: 0.000000 1.000000 0.000000 1.000000 (float)\n"));
}

TEST_F(Program, ElementsWithLongNamesOrControlCharactersKeepEveryChannel) {
    const std::string longName(300, 'a');
    std::string script = "renderers.current = FlatRenderer()\n";
    for (const std::string& name : {longName, longName + "b", std::string("Tab\tand\rreturn"), longName}) {
        script += "(maxOps.getCurRenderElementMgr()).addRenderElement (Green elementName:\"" + name + "\")\n";
    }
    ASSERT_EQ(runScript(script, "--size 5x3 --layers -o layers.exr").status, 0);
    const std::string info = runCommand("oiiotool --info -v " + shellWord(folder + "/layers.exr") + " 2>&1").output;
    EXPECT_THAT(info, HasSubstr("20 channel, float openexr"));
    // The file keeps its channels in alphabetical order.
    const std::string cut(253, 'a');
    for (const std::string& layer : {cut, cut.substr(2) + "_2", cut.substr(2) + "_3", std::string("Tab_and_return")}) {
        EXPECT_THAT(info, HasSubstr(" " + layer + ".R, " + layer + ".G, " + layer + ".B, " + layer + ".A")) << layer;
    }
}

} // namespace
} // namespace Testing
