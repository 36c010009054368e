#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/resources.h"
#include "tamrixlib/io/standardpaths.h"
#include "tests/tamrixlib/io/fixture.h"

#include <windows/diskfaults.h>
#include <windows/environment.h>
#include <windows/resources.h>

namespace Testing {
namespace {

const ModuleResource TABLE(u"FILE", u"table.csv", "a,b", 3);

class StandardFolders : public FolderTest {
protected:
    StandardFolders() { forgetTemporaryFolder(); }
    ~StandardFolders() override { forgetTemporaryFolder(); }

    static void forgetTemporaryFolder() {
        SetEnvironmentVariableW(u"TMP", nullptr);
        SetEnvironmentVariableW(u"TEMP", nullptr);
    }
};

TEST_F(StandardFolders, LieWhereTheSystemSays) {
    const std::tuple<Expected<Path>, String, bool> cases[] = {
        {StandardPaths::userApplicationData(), "C:/Users/Artist/AppData/Local", true},
        {StandardPaths::systemApplicationData(), "C:/ProgramData", true},
        {StandardPaths::tamrixData(), "C:/Users/Artist/AppData/Local/TamrixRenderer", false},
        {StandardPaths::desktop(), "C:/Users/Artist/Desktop/", true},
        {StandardPaths::temporary(), "C:/Users/Artist/AppData/Local/Temp", true},
        {StandardPaths::iesBundle(), "C:/Program Files/Tamrix/ies", false},
        {StandardPaths::lutBundle(), "C:/Program Files/Tamrix/lut", false},
        {StandardPaths::materialBundle(), "C:/Program Files/Tamrix/materials", false},
        {StandardPaths::optixData(), "C:/Program Files/Tamrix/optix", false},
    };
    for (const auto& [found, expected, exists] : cases) {
        EXPECT_EQ(found.value().genericStr(), expected);
        EXPECT_EQ(dirExists(*found), exists) << expected;
    }
}

TEST_F(StandardFolders, TemporaryFolderFallsBackToTheEnvironment) {
    // Too long for the buffer in which the system is asked to answer.
    const String tooLong = u"C:/" + String(u'x', 300);
    SetEnvironmentVariableW(u"TMP", tooLong.cStr());
    EXPECT_EQ(StandardPaths::temporary().value().genericStr(), tooLong);
    SetEnvironmentVariableW(u"TEMP", folder.nativeStr().cStr());
    EXPECT_EQ(StandardPaths::temporary().value(), folder);
}

using ExtractedResources = FolderTest;

TEST_F(ExtractedResources, AreWrittenOnceAndRemovedWithTheirOwner) {
    {
        Resources resources(Path(), folder);
        EXPECT_FALSE(resources.getResourcePath(u"missing.csv"));
        const Path path = resources.getResourcePath(u"table.csv").value();
        EXPECT_EQ(contentOf(path), "a,b");

        writeRealFile(realPathOf(path), "changed");
        EXPECT_EQ(contentOf(resources.getResourcePath(u"table.csv").value()), "changed");
        EXPECT_FALSE(Resources(Path(u"NotLoaded.dll")).getResourcePath(u"table.csv"));
    }
    EXPECT_TRUE(getDirs(folder).isEmpty());
    EXPECT_EQ(failureOf([&] { Resources(Path(), folder / u"missing"); }),
              "Could not create temporary resources directory.");
}

TEST_F(ExtractedResources, AreTriedAgainAfterAFailedWrite) {
    Resources resources(Path(), folder);
    {
        const WindowsStandin::FailingDisk disk(WindowsStandin::DiskFault::FULL);
        EXPECT_NE(failureOf([&] { resources.getResourcePath(u"table.csv"); }), "");
    }
    EXPECT_TRUE(getFiles(folder, GetFiles::RECURSIVE).isEmpty());
    EXPECT_EQ(contentOf(resources.getResourcePath(u"table.csv").value()), "a,b");
}

} // namespace
} // namespace Testing
