#include "tamrixmax/maxapi/sceneexport.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/platform/process.h"
#include "tamrixlib/platform/registry.h"
#include "tamrixlib/thread/standbythread.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixmax/maxapi/tamrixmax.h"

#include <engine/propertyids.h>
#include <host/interface.h>

namespace Tamrix {
namespace {

constexpr int NOT_EXPORTED = 1;
constexpr int NOT_FOUND = 2;
constexpr const char16_t* INSTALLED_EXECUTABLE = u"Tamrix.exe";

StandbyThread& standaloneRunner() {
    static StandbyThread runner;
    return runner;
}

/// A program that lies beside a scene may have come with it, from whoever sent the scene, and would run with the
/// user's rights: only a developer, who builds them there, has them looked for beside the scene.
Optional<Io::Path> findStandalone(const Io::Path& scene) {
    const Io::Path folder = scene.parentDirectory();
    if (Utils::isDevelopmentEnviro()) {
        for (const String& name : standaloneExecutableNames()) {
            if (Io::fileExists(folder / name)) {
                return folder / name;
            }
        }
    }
    const Optional<String> installed =
        WinApi::Registry::getStringValue(STANDALONE_INSTALL_KEY, STANDALONE_INSTALL_VALUE);
    if (!installed) {
        return {};
    }
    const Io::Path executable = Io::Path(*installed) / INSTALLED_EXECUTABLE;
    return Io::fileExists(executable) ? Optional<Io::Path>(executable) : Optional<Io::Path>();
}

} // namespace

const Stack<String>& standaloneExecutableNames() {
    static const Stack<String> names = {
        u"Tamrix_Assert.exe",           u"Tamrix_Debug.exe",           u"Tamrix_Release.exe",          u"Tamrix.exe",
        u"TamrixStandalone_Assert.exe", u"TamrixStandalone_Debug.exe", u"TamrixStandalone_Release.exe"};
    return names;
}

void runStandalone(const Io::Path& executable, const Io::Path& scene) {
    // Only for reading: no shell sees it, so nothing in the names can change what runs.
    const String command = String(u"echo \"Running standalone...\" && \"")
                           << executable.nativeStr() << u"\" \"" << scene.nativeStr() << u'"';
    debugPrint(command);
    standaloneRunner().invoke([executable, argument = scene.nativeStr()] {
        try {
            Process(executable, ArrayView<const String>(&argument, 1)).wait();
        } catch (const Exception& failure) {
            debugPrint(String(u"The standalone renderer could not be started:"), failure.getMessage());
        }
    });
}

void waitForStandalone() {
    standaloneRunner().waitForThis();
}

int exportScene(const String& filename, const bool renderImmediately) {
    TamrixMax* const renderer = TamrixMax::getActive();
    if (!renderer || filename.isEmpty()) {
        return NOT_EXPORTED;
    }
    MaxSettings& settings = renderer->getSettings();
    settings.set(Prop::SCENE_EXPORT_PATH, filename);
    const bool clearsBetweenRenders = settings.getBool(Prop::VFB_CLEAR_BETWEEN_RENDERS);
    settings.set(Prop::VFB_CLEAR_BETWEEN_RENDERS, false);
    {
        // The renderer translates the scene for this render and writes it instead of rendering it; what the render
        // answers says nothing of the file.
        // Nor has the host save its picture over the render's output file: there is none.
        Interface& host = *GetCOREInterface();
        const BOOL savesFile = host.GetRendSaveFile();
        host.SetRendSaveFile(FALSE);
        renderer->setExportingSceneOnly(true);
        const ScopeExit renderAgain([&host, renderer, savesFile] {
            renderer->setExportingSceneOnly(false);
            host.SetRendSaveFile(savesFile);
        });
        host.QuickRender(host.GetTime());
    }
    settings.set(Prop::SCENE_EXPORT_PATH, String());
    settings.set(Prop::VFB_CLEAR_BETWEEN_RENDERS, clearsBetweenRenders);

    const Io::Path scene(filename);
    if (!Io::fileExists(scene)) {
        return NOT_EXPORTED;
    }
    if (!renderImmediately) {
        return 0;
    }
    const Optional<Io::Path> executable = findStandalone(scene);
    if (!executable) {
        return NOT_FOUND;
    }
    runStandalone(*executable, scene);
    return 0;
}

} // namespace Tamrix
