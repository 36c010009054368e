#include "tamrixlib/io/filesystem.h"
#include "tests/tamrixlib/io/fixture.h"

#include <cstdlib>

namespace Testing {
namespace {

TEST(Path, KeepsTheTextButForItsSeparators) {
    const Path path(u"C:\\Dir//..\\File.TXT");
    EXPECT_EQ(path.genericStr(), u"C:/Dir//../File.TXT");
    EXPECT_EQ(path.nativeStr(), u"C:\\Dir\\\\..\\File.TXT");
    EXPECT_EQ(Path().platformStr().view(), u"");
}

TEST(Path, ComparesWithoutCase) {
    EXPECT_EQ(Path(u"C:/DIR/Žluť"), Path(u"c:/dir/žLUŤ"));
    EXPECT_NE(Path(u"C:/a"), Path(u"C:/a/"));
    EXPECT_TRUE(Path(u"b") < Path(u"C") && Path(u"C") < Path(u"cd"));
    EXPECT_FALSE(Path(u"A") < Path(u"a"));
}

TEST(Path, JoinsWithOneSeparator) {
    const String cases[][3] = {
        {"", "a", "a"}, {"a/", "b", "a/b"}, {"a", "", "a"}, {"a", "b\\c", "a/b/c"}, {"a", "/b", "a//b"}};
    for (const auto& [left, right, joined] : cases) {
        EXPECT_EQ((Path(left) / right).genericStr(), joined);
    }
    Path doubled(u"a");
    EXPECT_EQ((doubled /= doubled).genericStr(), u"a/a");
}

TEST(Path, SplitsIntoParentNameAndExtension) {
    const String cases[][4] = {
        {"C:/Dir/File.TXT", "C:/Dir", "File", "TXT"},
        {"archive.tar.gz", "", "archive.tar", "gz"},
        {"a.b/.profile", "a.b", ".profile", ""},
        {"a.b/c", "a.b", "c", ""},
        {"a.", "", "a", ""},
        {"a/b/", "a/b", "", ""},
        {"/a", "/", "a", ""},
        {"/", "/", "", ""},
        {"C:/", "C:", "", ""},
        {"C:", "", "C:", ""},
        {"//server/share/a", "//server/share", "a", ""},
        {"//server/share", "//server", "share", ""},
        {"//server", "//server", "", ""},
        {"", "", "", ""},
    };
    for (const auto& [text, parent, stem, extension] : cases) {
        EXPECT_EQ(Path(text).split(Path::SplitFlag::WITHOUT_EXTENSION), std::tuple(Path(parent), stem, extension))
            << text;
    }
    EXPECT_EQ(Path(u"C:/Dir/File.TXT").fileName(), u"File.TXT");
}

TEST(Path, ChangesItsExtension) {
    const String cases[][3] = {{"C:/x/model.max", "exr", "C:/x/model.exr"},
                               {"C:/x/model.max", "", "C:/x/model"},
                               {".profile", "txt", ".profile.txt"},
                               {"a/", "txt", "a/.txt"}};
    for (const auto& [text, extension, changed] : cases) {
        EXPECT_EQ(changeExtension(Path(text), extension).genericStr(), changed);
    }
}

// Messages name a file as this machine names it, which is also how the image library names it.
TEST(Path, IsShownAsThisMachineNamesIt) {
    const std::string home = std::getenv("TAMRIX_HOME");
    const std::pair<String, std::string> cases[] = {
        {u"C:\\Renders\\a b.exr", home + "/drive_c/Renders/a b.exr"},
        {u"d:/x\\..\\y.png", home + "/drive_d/y.png"},
        {u"/tmp/textures/gone.png", "/tmp/textures/gone.png"},
        {u"renders\\scene.exr", "renders/scene.exr"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Path(text).shownStr().toStdString(), shown) << Path(text).genericStr().toStdString();
    }
}

TEST(Path, NormalizesAMissingFileByItsText) {
    const String cases[][2] = {
        {"a/./b/../c", "a/c"},
        {"../a", "a"},
        {"Q:/a/../../b", "Q:/b"},
        {"Q:/x//y/", "Q:/x/y/"},
        {"Q:/x/../", "Q:/"},
        {"Q:a/../b", "Q:b"},
        {"//nowhere/share/a/../../b", "//nowhere/share/b"},
        {"//?/Q:/a/./b", "//?/Q:/a/b"},
        {"//?/UNC/nowhere/share/../b", "//?/UNC/nowhere/share/b"},
        {"Q:/a/../file:stream", "Q:/a/../file:stream"},
    };
    for (const auto& [text, normalized] : cases) {
        EXPECT_EQ(Path(text).normalized().genericStr(), normalized);
    }
}

TEST(Path, IsMadeRelativeToTheFolderOfAnother) {
    const String cases[][3] = {
        {"C:/a/b/c/d.txt", "C:/a/x/y.max", "../b/c/d.txt"},
        {"C:/a/b.txt", "c:/A/b.txt", "b.txt"},
        {"C:/a/b/c.txt", "C:/a/b/", "c.txt"},
        {"C:/a/./z/../t.png", "C:/a/b/c/s.max", "../../t.png"},
        {"D:/t.png", "C:/s.max", "D:/t.png"},
        {"C:/t.png", "s.max", "C:/t.png"},
        {"UNC/a/b/t.png", "UNC/a/b/s.max", "UNC/a/b/t.png"},
        {"//farm/jobs/maps/t.png", "//farm/jobs/s.max", "maps/t.png"},
        {"//farm/jobs/t.png", "//archive/jobs/s.max", "//farm/jobs/t.png"},
    };
    for (const auto& [text, base, relative] : cases) {
        EXPECT_EQ(Path(text).getRelativeTo(Path(base)).genericStr(), relative);
    }
}

using PathOnDisk = FolderTest;

TEST_F(PathOnDisk, NormalizesToTheStoredName) {
    const Path file = makeFile(u"Maps/Wood.PNG");
    makeLink(u"shortcut", folder / u"Maps");
    EXPECT_EQ((folder / u"SHORTCUT/wood.png").normalized().genericStr(), file.genericStr());
    EXPECT_EQ((folder / u"maps/").normalized().genericStr(), file.parentDirectory().genericStr());

    const String longForm = u"//?/" + file.genericStr();
    EXPECT_EQ(Path(longForm).normalized().genericStr(), longForm);
}

TEST_F(PathOnDisk, NormalizedNetworkPathStillNamesTheFile) {
    const Path file(u"//farm/jobs/scene.max");
    std::filesystem::create_directories(realPathOf(file.parentDirectory()));
    writeRealFile(realPathOf(file), "");
    EXPECT_EQ(Path(u"\\\\farm\\jobs\\SCENE.max").normalized().genericStr(), file.genericStr());
}

TEST_F(PathOnDisk, ALeadingSeparatorMeansTheDriveOfTheWorkingDirectory) {
    const Path before = workingDirectory();
    ASSERT_TRUE(setWorkingDirectory(folder));
    EXPECT_EQ(workingDirectory(), folder);
    EXPECT_EQ(Path(u"/missing/b").normalized().genericStr(), u"C:/missing/b");
    EXPECT_FALSE(setWorkingDirectory(folder / u"missing"));
    ASSERT_TRUE(setWorkingDirectory(before));
}

} // namespace
} // namespace Testing
