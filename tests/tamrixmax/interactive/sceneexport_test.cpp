#include "tamrixlib/platform/registry.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/maxapi/sceneexport.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/common/shell.h"
#include "tests/support/interactive/interactivetest.h"

#include <engine/core.h>
#include <engine/propertyids.h>
#include <engine/statistics.h>
#include <host/interface.h>
#include <host/maxscript.h>
#include <windows/paths.h>

#include <filesystem>

using namespace Tamrix;

namespace Testing {
namespace {

class SceneExport : public InteractiveTest {
protected:
    void SetUp() override {
        InteractiveTest::SetUp();
        script("Sphere radius:30; viewport.setCamera (Freecamera pos:[0,0,150])");
        scene = scratchPath(u"%PATH% & the scene.scn");
        sceneFile = WindowsStandin::realPath(scene.data());
        folder = sceneFile.substr(0, sceneFile.rfind('/'));
    }

    void TearDown() override {
        WinApi::Registry::deleteValue(STANDALONE_INSTALL_KEY, STANDALONE_INSTALL_VALUE);
        InteractiveTest::TearDown();
    }

    /// A standalone renderer that writes its name and its argument to "ran.txt" beside the scene.
    void addExecutable(const std::string& inFolder, const std::string& name) const {
        const std::string path = inFolder + "/" + name;
        writeRealFile(path, "#!/bin/sh\nprintf '%s\\n%s' '" + name + "' \"$1\" > '" + folder + "/ran.txt'\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    }

    std::string exportScene(const bool renderImmediately) {
        const std::string result = script("TamrixRenderer.TamrixFp.exportScene \"" + escaped() + "\" " +
                                          (renderImmediately ? "true" : "false"));
        waitForStandalone();
        return result;
    }

    std::string ran() const {
        return std::filesystem::exists(folder + "/ran.txt") ? readRealFile(folder + "/ran.txt") : "";
    }

    std::string nativeScene() const { return Io::Path(String(scene.data())).nativeStr().toStdString(); }

    std::string escaped() const {
        std::string text;
        for (const char c : scene.ToUTF8()) {
            text += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
        return text;
    }

    MSTR scene;
    std::string sceneFile;
    std::string folder;
};

TEST_F(SceneExport, NothingWrittenNothingNamedOrNothingStartedAnswersOne) {
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"\" true"), "1");
    addExecutable(folder, "Tamrix.exe");
    scene = scratchPath(u"no such folder\\the scene.scn");
    EXPECT_EQ(exportScene(true), "1") << "the render could write no scene";
    EXPECT_EQ(ran(), "") << "and nothing was started on it";
    EXPECT_EQ(renderer().getSettings().getString(Prop::SCENE_EXPORT_PATH), u"");
}

TEST_F(SceneExport, TheSceneIsWrittenInsteadOfRendered) {
    renderer().getSettings().set(Prop::PASS_LIMIT, 3);
    const MSTR output = scratchPath(u"output.png");
    ip->GetRendFileBI().SetName(output);
    ip->SetRendSaveFile(TRUE);
    EXPECT_EQ(exportScene(false), "0");
    EXPECT_TRUE(std::filesystem::exists(sceneFile));
    EXPECT_EQ(core().getStatistics().getCounter(StatCounter::PASSES), 0) << "no pass was rendered";
    EXPECT_FALSE(std::filesystem::exists(WindowsStandin::realPath(output.data()))) << "nor a picture saved";
    EXPECT_TRUE(ip->GetRendSaveFile()) << "the render output is the user's again";
    EXPECT_THAT(reports(), testing::IsEmpty());

    ASSERT_TRUE(ip->QuickRender(ip->GetTime()));
    EXPECT_EQ(core().getStatistics().getCounter(StatCounter::PASSES), 3) << "the next render renders";
    EXPECT_TRUE(std::filesystem::exists(WindowsStandin::realPath(output.data())));
}

TEST_F(SceneExport, ARelativeNameIsTakenFromTheScriptsFolder) {
    writeRealFile(folder + "/export.ms", "TamrixRenderer.TamrixFp.exportScene \"relative.scn\" false");
    MSTR error;
    ASSERT_TRUE(filein_script_ex(MSTR::FromUTF8(folder + "/export.ms").data(), &error)) << error.ToUTF8();
    EXPECT_TRUE(std::filesystem::exists(folder + "/relative.scn"));
    EXPECT_THAT(reports(), testing::IsEmpty());
}

// Outside developer mode, what lies beside a scene may have come with it, and is never run.
TEST_F(SceneExport, TheStandaloneRendererBesideTheSceneComesFirstForDevelopersOnly) {
    writeRealFile(sceneFile, "scene");
    EXPECT_EQ(exportScene(false), "0");
    EXPECT_EQ(exportScene(true), "2") << "no renderer anywhere";

    addExecutable(folder, "Tamrix.exe");
    addExecutable(folder, "Tamrix_Release.exe");
    EXPECT_EQ(exportScene(false), "0");
    EXPECT_EQ(ran(), "") << "not asked to render";
    if (!Utils::isDevelopmentEnviro()) {
        EXPECT_EQ(exportScene(true), "2");
        EXPECT_EQ(ran(), "");
        return;
    }
    EXPECT_EQ(exportScene(true), "0");
    EXPECT_EQ(ran(), "Tamrix_Release.exe\n" + nativeScene()) << "no shell expanded or split the name";
}

TEST_F(SceneExport, TheInstalledStandaloneRendererIsFoundThroughTheRegistry) {
    writeRealFile(sceneFile, "scene");
    const MSTR installed = scratchPath(u"Tamrix.exe");
    const std::string installedFile = WindowsStandin::realPath(installed.data());
    const std::string installedFolder = installedFile.substr(0, installedFile.rfind('/'));
    const String installedPath = String(installed.data());
    ASSERT_TRUE(WinApi::Registry::createKey(STANDALONE_INSTALL_KEY));
    ASSERT_TRUE(WinApi::Registry::setValue(STANDALONE_INSTALL_KEY, STANDALONE_INSTALL_VALUE,
                                           installedPath.getSubstr(0, installedPath.findLastOf(u"\\/"))));
    EXPECT_EQ(exportScene(true), "2") << "the folder holds no renderer";

    addExecutable(installedFolder, "Tamrix.exe");
    addExecutable(folder, "Tamrix_Release.exe");
    EXPECT_EQ(exportScene(true), "0");
    EXPECT_EQ(ran(), (Utils::isDevelopmentEnviro() ? "Tamrix_Release.exe\n" : "Tamrix.exe\n") + nativeScene());
}

} // namespace
} // namespace Testing
