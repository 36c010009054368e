#include "tests/render/standalone/comparison.h"

#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/path.h"
#include "tests/support/common/folders.h"

#include <host/interface.h>

#include <filesystem>

namespace Testing {
namespace {

using Tamrix::Rgb;

float difference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

std::string standaloneRenderer() {
    return shellWord(binFolder() + "/tamrix-standalone");
}

Standalone::Standalone() {
    request.width = 48;
    request.height = 36;
    // The export renders with the scene's own settings, as a user's would.
    GetCOREInterface()->SetRendWidth(request.width);
    GetCOREInterface()->SetRendHeight(request.height);
    folder = newScratchFolder();
    std::filesystem::copy_file(sourceFolder() + "/examples/tiles.png", folder + "/tiles.png");
    // Scenes name the picture beside the file as `tiles`.
    script("tiles = \"" + folder + "/tiles.png\"");
}

CommandResult Standalone::exportAndRun(const std::string& name) {
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/" + name + "\" false"), "0");
    return runCommand(standaloneRenderer() + " " + shellWord(folder + "/" + name) + " 2>&1");
}

Picture Standalone::standalonePicture(const std::string& name) const {
    Tamrix::BitmapImpl<Rgb, Tamrix::COLUMN_ORDER> file;
    Tamrix::loadImage(Tamrix::Io::Path(Tamrix::String::fromUtf8(folder + "/" + name)), file);
    Picture picture{Tamrix::BitmapImpl<Rgb>(file.size())};
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            picture.pixels(x, y) = file[Tamrix::Pixel(x, file.height() - 1 - y)];
        }
    }
    return picture;
}

// Every map is rebuilt from its description.
void Standalone::expectSamePicture(const std::string& scene) {
    script(scene);
    const Picture plugin = render();
    const CommandResult run = exportAndRun();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(plugin.mean().g, 0.05f) << "the scene is lit";
    expectAlike(plugin, standalonePicture());
}

int countPixels(const Picture& picture, const int x0, const int x1, const int y0, const int y1,
                const std::function<bool(const Rgb&)>& has) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += has(picture.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}

void expectAlike(const Picture& plugin, const Picture& standalone) {
    ASSERT_EQ(standalone.pixels.size(), plugin.pixels.size());
    const Rgb meanPlugin = plugin.mean();
    const Rgb meanStandalone = standalone.mean();
    EXPECT_LT(difference(meanPlugin, meanStandalone), 0.01f * std::max({meanPlugin.r, meanPlugin.g, meanPlugin.b}));
    int outliers = 0;
    for (int y = 0; y < plugin.pixels.height(); ++y) {
        for (int x = 0; x < plugin.pixels.width(); ++x) {
            const Rgb a = plugin.at(x, y);
            outliers += difference(a, standalone.at(x, y)) > 0.02f + 0.05f * std::max({a.r, a.g, a.b}) ? 1 : 0;
        }
    }
    EXPECT_LE(outliers, int(plugin.pixels.count() / 100)) << "pixels beyond the noise of 16 passes";
}

void Standalone::expectRefused(const std::string& text, const std::vector<FileFault>& faults) const {
    for (const auto& [from, to, fault] : faults) {
        std::string broken = text;
        const std::size_t at = broken.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        broken.replace(at, from.size(), to);
        writeRealFile(folder + "/broken.scn", broken);
        const CommandResult run = runCommand(standaloneRenderer() + " " + shellWord(folder + "/broken.scn") + " 2>&1");
        EXPECT_EQ(run.status, 1) << fault;
        EXPECT_THAT(run.output, testing::HasSubstr(fault));
    }
}

} // namespace Testing
