// Renders a scene file that the renderer plug-in exported, without the host, and saves the picture beside it.

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/path.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/library.h>
#include <engine/logger.h>
#include <engine/scenefile.h>
#include <engine/settings.h>
#include <engine/statistics.h>

#include "progress.h"

#include "apps/shared/outputfile.h"
#include "apps/shared/runtexts.h"
#include "apps/shared/stopsignals.h"

#include <windows/paths.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace TamrixStandalone {
namespace {

using namespace Tamrix;

enum ExitStatus { SUCCESS = 0, FAILURE = 1, BAD_USAGE = 2, STOPPED = 4 };

constexpr const char* VERSION = "tamrix-standalone 1.0 (Tamrix scene files)";
/// What the reader holds at most of a scene file's text: a larger one is refused before it is read.
constexpr std::uintmax_t MAX_SCENE_BYTES = std::numeric_limits<int>::max();
constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(100);

constexpr const char* USAGE = R"(usage: tamrix-standalone SCENE
       tamrix-standalone --help | --version
)";

constexpr const char* HELP = R"(
Renders a scene file that the Tamrix plug-in exported, with the settings that it
holds, and saves the picture beside it: exposed and tone mapped but linear, as an
OpenEXR file of the scene's name (scene.scn gives scene.exr), and each render
element's as one named after the scene and the element (scene.Z depth.exr).

  --help         print this text
  --version      print the version

The scene must be a regular file of at most 2 GiB (2147483647 bytes), which is
what the reader holds; anything else is refused before it is read.

A picture that cannot be saved, as where a folder has its name, is found before
the render.

A terminal gets a progress line that is rewritten in place. Without one, a
progress line comes at most once a pass and once every ten seconds. Each saved
picture gets a line of its own, and the render ends with a line that gives the
files saved, the passes done and the time taken.

Ctrl-C (SIGINT), SIGTERM and SIGHUP stop the render, save what there is and end
the program with status 4; a second signal ends it at once, saving nothing more.
Each picture's metadata gives the software, the passes done and the time taken
(ImageDescription, tamrix:passes and tamrix:seconds), and for a render that a
signal stopped, the signal (tamrix:stopped).

Exit status:
  0  success
  1  the scene was refused, or the render or a save failed
  2  bad usage
  4  stopped by a signal; what was rendered is saved
)";

/// The engine's warnings and errors go to stderr.
class ConsoleLogger final : public Abstract::Logger {
public:
    void log(const LogRecord& record) override {
        if (record.level == LogLevel::WARNING || record.level == LogLevel::ERROR) {
            const char* const kind = record.level == LogLevel::ERROR ? "error: " : "warning: ";
            std::cerr << kind << record.text.toStdString() << '\n';
        }
    }
};

/// The frame buffer's picture as the file has it: its row 0 is the bottom row, and the file's is the top one.
class UprightPicture final : public Abstract::BitmapIterator {
public:
    explicit UprightPicture(BitmapImpl<Rgb, 0> pixels) : pixels(std::move(pixels)) {}

    Pixel getResolution() const override { return pixels.size(); }

    Rgb getPixel(const Pixel position, float& alpha) const override {
        const Rgb pixel = pixels[Pixel(position.x, pixels.height() - 1 - position.y)];
        alpha = pixel.a;
        return pixel;
    }

    bool hasAlpha() const override { return true; }

private:
    BitmapImpl<Rgb, 0> pixels;
};

/// The engine, from its start to its shutdown.
class RunningEngine : public Noncopyable {
public:
    RunningEngine() { Library::initialize({u"Tamrix Standalone"}); }
    ~RunningEngine() { Library::shutdown(); }
};

/// A relative path is taken from the working folder, so that the picture's folder is always known.
Io::Path absolute(const Io::Path& given) {
    return given.isAbsolute() ? given : Io::Path(String::fromUtf8(std::filesystem::current_path().string())) / given;
}

/// Only a regular file of a size that the reader holds is read, so that a device or a pipe in its place is refused at
/// once, and not read for as long as it gives. Messages name it as `given`.
void checkScene(const Io::Path& scene, const Io::Path& given) {
    std::error_code error;
    const std::filesystem::path file = WindowsStandin::realPath(scene.nativeStr().view());
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    const std::string name = given.shownStr().toStdString();
    if (!std::filesystem::exists(status)) {
        throw Exception(String::fromUtf8("The scene file " + name + " cannot be read: " + error.message()));
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw Exception(String::fromUtf8("The scene file " + name + " is not a regular file"));
    }
    if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error && size > MAX_SCENE_BYTES) {
        throw Exception(String::fromUtf8("The scene file " + name + " has " + std::to_string(size) +
                                         " bytes, more than the " + std::to_string(MAX_SCENE_BYTES) +
                                         " that a scene file may have"));
    }
}

/// Throws OutputError when the picture could not be saved there: its folder is missing or takes no file, or something
/// that is not a file has its name.
void checkOutput(const Io::Path& file, const Io::Path& shownAs) {
    const std::filesystem::path path = WindowsStandin::realPath(file.nativeStr().view());
    TamrixPrograms::checkFolder(path, shownAs.shownStr().toStdString());
    TamrixPrograms::checkTarget(path, shownAs.shownStr().toStdString());
}

void save(const Io::Path& file, const Io::Path& shownAs, const IFrameBuffer& frameBuffer, const int channel,
          const std::vector<ImageAttribute>& notes) {
    saveImage(file, UprightPicture(frameBuffer.getImage(channel, ImageFlag::TONE_MAPPED)), true, {},
              {.attributes = {notes.data(), std::ssize(notes)}});
    // Before the summary on standard error, where both go to one place.
    std::cout << "Saved " << shownAs.shownStr().toStdString() << std::endl;
}

/// A picture to save: where, and as the user named it.
struct Output {
    Io::Path file;
    Io::Path shownAs;
    int channel;
};

/// "scene.Z depth.exr" beside "scene.scn". A name holds no folder: what a file name cannot hold becomes "_". Two
/// elements of one name are told apart by their numbers from 1, and so is one without a name.
String elementFileName(const String& name, const int element, std::set<String>& taken) {
    String safe;
    for (const char16_t c : name) {
        safe << (c < u' ' || String(u"/\\:*?\"<>|").contains(c) ? u'_' : c);
    }
    if (safe.trimmed().isEmpty() || safe.trimmed() == u"." || safe.trimmed() == u".." || taken.contains(safe)) {
        safe << (safe.isEmpty() ? u"" : u" ") << toStr(element + 1);
    }
    taken.insert(safe);
    return safe + u".exr";
}

/// Renders on a thread of its own, and shows meanwhile how far it has come.
void renderShowingProgress(ICore& core) {
    std::atomic<bool> ended = false;
    std::exception_ptr failure;
    std::thread renderer([&] {
        try {
            core.render();
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
    });
    {
        ProgressLines progress;
        bool stopping = false;
        while (!ended) {
            if (!stopping && TamrixPrograms::stopRequested()) {
                // What has been rendered is wanted.
                core.stop();
                stopping = true;
            }
            progress.show(core.getStatistics());
            std::this_thread::sleep_for(PROGRESS_INTERVAL);
        }
        progress.show(core.getStatistics());
    }
    renderer.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

/// The files saved, the passes done and the time taken, and the signal that stopped the render.
std::string summary(const std::vector<std::string>& saved, const std::int64_t passes,
                    const std::chrono::steady_clock::duration time) {
    std::string files;
    for (const std::string& name : saved) {
        files += (files.empty() ? "" : ", ") + TamrixPrograms::printableName(name);
    }
    std::string line = (saved.empty() ? "saved nothing" : "saved " + files) + " (" + TamrixPrograms::passCount(passes) +
                       ", " + TamrixPrograms::seconds(time) + ")";
    if (const int number = TamrixPrograms::stoppingSignal()) {
        line += "; stopped by " + TamrixPrograms::signalName(number);
    }
    return line;
}

/// `given` is the scene's name as it was given.
int render(const Io::Path& given) {
    const auto start = std::chrono::steady_clock::now();
    TamrixPrograms::catchStopSignals();
    const Io::Path scene = absolute(given);
    checkScene(scene, given);
    std::vector<Output> outputs = {{changeExtension(scene, u"exr"), changeExtension(given, u"exr"), BEAUTY_CHANNEL}};
    checkOutput(outputs.front().file, outputs.front().shownAs);
    const RunningEngine engine;
    const SharedPtr<ICore> core =
        Library::createCore(u"Main", makeShared<MemorySettings>(), makeShared<ConsoleLogger>());
    for (const String& drawnRed : SceneFile::read(*core, scene)) {
        std::cerr << "warning: " << drawnRed.toStdString() << '\n';
    }
    core->beginRender();
    core->applySettings();
    const IFrameBuffer& frameBuffer = core->getFrameBuffer();
    std::set<String> taken;
    for (int element = 0; element < frameBuffer.getChannelCount(); ++element) {
        const String name = elementFileName(frameBuffer.getChannelName(element), element, taken);
        outputs.push_back({changeExtension(scene, name), changeExtension(given, name), element});
        checkOutput(outputs.back().file, outputs.back().shownAs);
    }
    renderShowingProgress(*core);
    core->endRender();
    const bool stopped = TamrixPrograms::stoppingSignal() != 0;
    if (core->getResultState() == ResultState::UNFINISHED && !stopped) {
        std::cerr << "error: the render did not finish\n";
        return FAILURE;
    }
    const std::int64_t passes = core->getStatistics().getCounter(StatCounter::PASSES);
    std::vector<ImageAttribute> notes;
    for (TamrixPrograms::PictureNote& note : TamrixPrograms::pictureNotes(
             VERSION, passes, std::chrono::steady_clock::now() - start, TamrixPrograms::stoppingSignal())) {
        notes.push_back({std::move(note.name), std::move(note.value)});
    }
    std::vector<std::string> saved;
    for (const Output& output : outputs) {
        save(output.file, output.shownAs, frameBuffer, output.channel, notes);
        saved.push_back(output.shownAs.shownStr().toStdString());
    }
    std::cerr << summary(saved, passes, std::chrono::steady_clock::now() - start) << '\n';
    return stopped ? STOPPED : SUCCESS;
}

} // namespace
} // namespace TamrixStandalone

int main(const int argc, char** const argv) {
    using namespace TamrixStandalone;
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--help") {
        return (std::cout << USAGE << HELP << std::flush) ? SUCCESS : FAILURE;
    }
    if (argc == 2 && first == "--version") {
        return (std::cout << VERSION << '\n' << std::flush) ? SUCCESS : FAILURE;
    }
    const char* problem = argc == 1 || first.empty() ? "no scene is given"
                          : argc > 2                 ? "only one scene can be rendered"
                          : first.starts_with('-')   ? "unknown option "
                                                     : nullptr;
    if (problem) {
        std::cerr << "tamrix-standalone: " << problem << (first.starts_with('-') && argc == 2 ? first : "") << '\n'
                  << USAGE;
        return BAD_USAGE;
    }
    try {
        return render(Io::Path(Tamrix::String::fromUtf8(argv[1])));
    } catch (const Tamrix::Exception& failure) {
        std::cerr << "error: " << failure.getMessage().toStdString() << '\n';
    } catch (const TamrixPrograms::OutputError& failure) {
        std::cerr << "tamrix-standalone: " << failure.what() << '\n';
    } catch (const std::exception& failure) {
        std::cerr << "error: " << failure.what() << '\n';
    }
    return FAILURE;
}
