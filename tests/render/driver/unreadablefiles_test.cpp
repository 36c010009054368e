#include "tests/support/common/folders.h"
#include "tests/support/common/hostilefiles.h"
#include "tests/support/common/shell.h"

#include "tamrixlib/io/path.h"
#include "tamrixlib/io/vfs.h"
#include "tamrixlib/math/pixel.h"

#include <engine/meshfile.h>

#include <filesystem>
#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Testing;
using testing::HasSubstr;
using testing::Not;

namespace {

CommandResult renderScene(const std::string& folder, const std::string& scene) {
    writeRealFile(folder + "/scene.ms", "renderers.current = TamrixRenderer()\n" + scene);
    return runMeasuredCommand("cd " + shellWord(folder) + " && TAMRIX_HOME=" + shellWord(folder) + " " +
                              shellWord(binFolder() + "/tamrix-host") +
                              " scene.ms --size 8x8 --passes 1 -o out.exr 2>&1");
}

std::string proxyFile(const std::string& folder) {
    writeRealFile(folder + "/square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    const auto vfs = makeShared<Io::SystemVfs>();
    const AutoPtr<Io::Abstract::MeshFile> source =
        Io::Abstract::MeshFile::create(Io::Path(String::fromUtf8(folder + "/square.obj")), vfs);
    const AutoPtr<Io::Abstract::MeshFile> target =
        Io::Abstract::MeshFile::create(Io::Path(String::fromUtf8(folder + "/square.tgeo")), vfs);
    EXPECT_TRUE(target->write(*source)) << target->getErrorText().toStdString();
    return readRealFile(folder + "/square.tgeo");
}

} // namespace

/// How often `text` stands in `output`.
int countOf(const std::string& output, const std::string& text) {
    int count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
        ++count;
    }
    return count;
}

TEST(UnreadableFiles, ATextureOrProxyThatIsThereButCannotBeReadIsSaidOnceWithItsReasonAndNotAsMissing) {
    const std::string folder = newScratchFolder();
    const std::string tgeo = proxyFile(folder);
    ASSERT_EQ(runCommand("cd " + shellWord(folder) + " && oiiotool --pattern noise 64x272 3 -o whole.jpg " +
                         "--pattern constant:color=0.5,0.5,0.5 8x8 3 -o grey.ppm -o whole.png")
                  .status,
              0);
    const std::string jpeg = readRealFile(folder + "/whole.jpg");
    // Of an OpenEXR file, 29 bytes whose one attribute claims 2 GiB: the image library would take them before it
    // found the file too short.
    std::string claiming("\x76\x2f\x31\x01\x02\0\0\0comments\0string\0\xff\xff\xff\x7fx", 29);
    const struct {
        std::string name, bytes, reason;
    } cases[] = {
        {"cut.tif", greyTiff().substr(0, 250), "cut.tif cannot be read: Error reading image"},
        {"cut.jpg", jpeg.substr(0, 930), "cut.jpg cannot be read: "},
        {"cut.png", readRealFile(folder + "/whole.png").substr(0, 60), "cut.png cannot be read: Error reading image"},
        {"claiming.exr", claiming,
         "claiming.exr cannot be read: Error reading image '" + folder + "/claiming.exr" +
             "' -- its attribute \"comments\" claims 2147483647 bytes, more than the 1 that follow it.\n"},
        {"grey.txr", readRealFile(folder + "/grey.ppm"),
         "grey.txr cannot be read: Unrecognized image file format for filename"},
        {"cut.tgeo", tgeo.substr(0, tgeo.size() / 2), "is damaged: sample 0 does not lie in the file."},
        {"hello.tgeo", "hello", "is damaged: it is not a mesh file of this kind."},
        {"hello.obj", "hello", "is damaged at line 1: its first word is not a statement of the format."},
    };
    std::string scene;
    for (const auto& [name, bytes, reason] : cases) {
        writeRealFile(folder + "/" + name, bytes);
        scene += name.ends_with(".tgeo") || name.ends_with(".obj")
                     ? "TProxy filename:\"" + name + "\"\n"
                     : "Box material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:\"" + name + "\"))\n";
    }
    // One that is not there is missing.
    scene += "Box material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:\"gone.png\"))\n";
    const CommandResult result = renderScene(folder, scene);
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_THAT(result.output,
                HasSubstr("error: [37] Required asset file(s) could not be located:\n\n" + folder + "/gone.png\n"));
    for (const auto& [name, bytes, reason] : cases) {
        EXPECT_EQ(countOf(result.output, reason), 1) << name << "\n" << result.output;
        EXPECT_THAT(result.output, Not(HasSubstr(folder + "/" + name + "\n"))) << "listed as missing: " << name;
        EXPECT_EQ(readRealFile(folder + "/" + name), bytes) << name;
    }
    EXPECT_THAT(result.output, Not(HasSubstr("libpng"))) << "the library's own lines stay out";
    EXPECT_THAT(result.output, Not(HasSubstr("PNG library error")));
    EXPECT_TRUE(std::filesystem::exists(folder + "/out.exr"));
}

// A file that claims gigabytes is refused with what a picture of a few pixels takes, whatever the sanitizers add to
// both.
TEST(UnreadableFiles, AFileThatClaimsMoreThanItHoldsIsRefusedOnceWithoutTheMemoryOfItsClaim) {
    constexpr std::int64_t MOST_MEMORY_OF_A_REFUSAL = std::int64_t(256) << 20;
    constexpr Pixel LARGE(16384, 16384);
    constexpr int NONE = 0, ZIP = 3, DWAB = 9;
    const std::string folder = newScratchFolder();
    const std::string claimedString = exrAttribute("comments", "string", std::string(100, 'x'), 0x7fffffff);
    // A render state of 8 x 8 pixels whose last attribute claims 2 GiB.
    std::string state = halfRgbExr(Pixel(8, 8), ZIP, 0);
    state.pop_back();
    const struct {
        std::string name, bytes, reason;
    } cases[] = {
        {"claiming.exr", exrHeader(claimedString).substr(0, 29),
         "claiming.exr cannot be read: Error reading image '" + folder + "/claiming.exr" +
             "' -- its attribute \"comments\" claims 2147483647 bytes, more than the 1 that follow it.\n"},
        // Of 16384 rows, the table of where they lie and the first row.
        {"rows.exr", halfRgbRowsExr(LARGE, NONE, 1, 16384 * 6, 230'000),
         "rows.exr cannot be read: Error reading image '" + folder + "/rows.exr" +
             "' -- it claims more pixels than its length of 230000 bytes can hold.\n"},
        // Flat blocks could pack the picture into so few bytes, but these chunks are no such blocks.
        {"dwab.exr", halfRgbRowsExr(LARGE, DWAB, 256, 3'500, 230'000),
         "dwab.exr cannot be read: Error reading image -- Failed OpenEXR read: "},
        {"state.txr", state + claimedString,
         "The render state state.txr cannot be resumed from: Error reading image 'state.txr' -- its attribute "
         "\"comments\" claims 2147483647 bytes, more than the 100 that follow it.\n"},
    };
    ASSERT_EQ(
        runCommand("oiiotool --pattern constant:color=0.5,0.5,0.5 8x8 3 -d half -o " + shellWord(folder + "/good.exr"))
            .status,
        0);
    const auto sceneOf = [](const std::string& name) {
        return name.ends_with(".txr")
                   ? "print (TamrixRenderer.TamrixFp.loadAndResume \"" + name + "\")\n"
                   : "Box material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:\"" + name + "\"))\n";
    };
    const CommandResult good = renderScene(folder, sceneOf("good.exr"));
    ASSERT_EQ(good.status, 0) << good.output;
    for (const auto& [name, bytes, reason] : cases) {
        writeRealFile(folder + "/" + name, bytes);
        const CommandResult result = renderScene(folder, sceneOf(name));
        EXPECT_EQ(result.status, 3) << name << "\n" << result.output;
        EXPECT_EQ(countOf(result.output, reason), 1) << name << "\n" << result.output;
        EXPECT_THAT(result.output, Not(HasSubstr("could not be located"))) << name;
        EXPECT_LT(result.peakMemory - good.peakMemory, MOST_MEMORY_OF_A_REFUSAL)
            << name << ": " << result.peakMemory << " bytes at the most against " << good.peakMemory;
    }
}

TEST(UnreadableFiles, AnImageWhoseNameSaysAnotherFormatIsReadByWhatItHolds) {
    const std::string folder = newScratchFolder();
    ASSERT_EQ(runCommand("cd " + shellWord(folder) + " && oiiotool --pattern constant:color=1,0,0 8x8 3 -d half " +
                         "-o red.exr && mv red.exr red.tif && cp red.tif red.txr")
                  .status,
              0);
    const CommandResult result = renderScene(folder, R"(
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 texmapSelfIllum:(TamrixBitmap gamma:1 filename:"red.tif")
        Plane length:200 width:200 material:m
        Plane length:200 width:200 pos:[0,0,-1] material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:"red.txr"))
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90)
        )");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, Not(HasSubstr("error:")));
    const CommandResult pixel = runCommand("oiiotool " + shellWord(folder + "/out.exr") + " --printinfo:stats=1");
    EXPECT_THAT(pixel.output, HasSubstr("Stats Max: 1.000000 0.000000 0.000000"));
}
