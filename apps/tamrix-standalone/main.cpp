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

#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

namespace TamrixStandalone {
namespace {

using namespace Tamrix;

enum ExitStatus { SUCCESS = 0, FAILURE = 1, BAD_USAGE = 2 };

constexpr const char* USAGE = "usage: tamrix-standalone SCENE\n"
                              "Renders the scene file and saves the picture beside it, as an OpenEXR file of the same "
                              "name, and each render element's as one named after the scene and the element.\n";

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
Io::Path fromArgument(const char* argument) {
    const Io::Path given(String::fromUtf8(argument));
    return given.isAbsolute() ? given : Io::Path(String::fromUtf8(std::filesystem::current_path().string())) / given;
}

void save(const Io::Path& file, const IFrameBuffer& frameBuffer, const int channel) {
    saveImage(file, UprightPicture(frameBuffer.getImage(channel, ImageFlag::TONE_MAPPED)), true);
    std::cout << "Saved " << file.nativeStr().toStdString() << '\n';
}

/// "scene.Z depth.exr" beside "scene.scn". A name holds no folder: what a file name cannot hold becomes "_". Two
/// elements of one name are told apart by their numbers from 1, and so is one without a name.
Io::Path elementFile(const Io::Path& scene, const String& name, const int element, std::set<String>& taken) {
    String safe;
    for (const char16_t c : name) {
        safe << (c < u' ' || String(u"/\\:*?\"<>|").contains(c) ? u'_' : c);
    }
    if (safe.trimmed().isEmpty() || safe.trimmed() == u"." || safe.trimmed() == u".." || taken.contains(safe)) {
        safe << (safe.isEmpty() ? u"" : u" ") << toStr(element + 1);
    }
    taken.insert(safe);
    return changeExtension(scene, safe + u".exr");
}

int render(const Io::Path& scene) {
    const RunningEngine engine;
    const SharedPtr<ICore> core =
        Library::createCore(u"Main", makeShared<MemorySettings>(), makeShared<ConsoleLogger>());
    for (const String& drawnRed : SceneFile::read(*core, scene)) {
        std::cerr << "warning: " << drawnRed.toStdString() << '\n';
    }
    core->beginRender();
    core->applySettings();
    core->render();
    core->endRender();
    if (core->getResultState() == ResultState::UNFINISHED) {
        std::cerr << "error: the render did not finish\n";
        return FAILURE;
    }
    const IFrameBuffer& frameBuffer = core->getFrameBuffer();
    save(changeExtension(scene, u"exr"), frameBuffer, BEAUTY_CHANNEL);
    std::set<String> taken;
    for (int element = 0; element < frameBuffer.getChannelCount(); ++element) {
        save(elementFile(scene, frameBuffer.getChannelName(element), element, taken), frameBuffer, element);
    }
    return SUCCESS;
}

} // namespace
} // namespace TamrixStandalone

int main(const int argc, char** const argv) {
    using namespace TamrixStandalone;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << USAGE;
        return SUCCESS;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << USAGE;
        return BAD_USAGE;
    }
    try {
        return render(fromArgument(argv[1]));
    } catch (const Tamrix::Exception& failure) {
        std::cerr << "error: " << failure.getMessage().toStdString() << '\n';
    } catch (const std::exception& failure) {
        std::cerr << "error: " << failure.what() << '\n';
    }
    return FAILURE;
}
