#include "standins/host/src/core/logfailure.h"
#include "standins/host/src/core/subsystems.h"
#include "standins/host/src/files/archive.h"
#include "standins/host/src/files/wholefile.h"

#include <host/interface.h>
#include <host/log.h>
#include <host/notify.h>
#include <host/scenefile.h>

using namespace HostStandin;

namespace {

std::vector<FixedObject> sceneObjects() {
    std::vector<FixedObject> objects;
    for (Subsystem* subsystem : subsystems()) {
        if (ReferenceMaker* data = subsystem->sceneData()) {
            objects.push_back({subsystem->name, data});
        }
    }
    return objects;
}

void announceLoaded() {
    for (Subsystem* subsystem : subsystems()) {
        subsystem->sceneLoaded();
    }
}

/// Runs `work`, and puts what was being done to which file before the reason of a failure.
template <class Work>
auto withFile(const MCHAR* verb, const MSTR& path, const Work& work) {
    try {
        return work();
    } catch (const HostError& error) {
        throw HostError(MSTR(u"Cannot ") + verb + u" \"" + path + u"\". " + MSTR::FromUTF8(error.what()));
    }
}

/// Listeners count on the two notifications coming in pairs.
class SaveNotifications {
public:
    SaveNotifications() { BroadcastNotification(NOTIFY_FILE_PRE_SAVE); }
    SaveNotifications(const SaveNotifications&) = delete;
    ~SaveNotifications() { BroadcastNotification(NOTIFY_FILE_POST_SAVE); }
};

void writeScene(const MSTR& path, const bool becomesSceneFile) {
    const SaveNotifications notifications;
    withFile(u"save", path, [&] { replaceWholeFile(path, writeArchive(sceneObjects(), {})); });
    if (becomesSceneFile) {
        setSceneFilePath(path);
    }
}

void readScene(const MSTR& path) {
    const Archive archive(readWholeFile(path));
    if (!archive.hasFixedObjects()) {
        throw HostError(u"It is not a scene file.");
    }
    archive.checkFixedObjects(sceneObjects());

    BroadcastNotification(NOTIFY_FILE_PRE_OPEN);
    const MSTR openScene = GetCOREInterface()->GetCurFilePath();
    // Already now, since objects look for their assets beside the scene while they load.
    setSceneFilePath(path);
    bool emptied = false;
    const auto emptyScene = [&] {
        makeEmptyScene();
        setSceneFilePath(path);
        emptied = true;
        return sceneObjects();
    };
    try {
        archive.load(emptyScene, announceLoaded);
    } catch (...) {
        if (emptied) {
            makeEmptyScene();
        } else {
            setSceneFilePath(openScene);
        }
        BroadcastNotification(NOTIFY_FILE_OPEN_FAILED);
        throw;
    }
    BroadcastNotification(NOTIFY_FILE_POST_OPEN);
    GetCOREInterface()->RedrawViews(GetCOREInterface()->GetTime());
}

} // namespace

void HostStandin::saveScene(const MCHAR* path) {
    writeScene(path, true);
}

void HostStandin::loadScene(const MCHAR* path) {
    // A copy, since the path may be the scene's own, which loading replaces.
    const MSTR file = path;
    withFile(u"load", file, [&] { readScene(file); });
}

std::vector<BYTE> HostStandin::saveObjects(const std::vector<ReferenceTarget*>& objects) {
    return writeArchive({}, objects);
}

void HostStandin::saveObjects(const std::vector<ReferenceTarget*>& objects, const MCHAR* path) {
    withFile(u"save", path, [&] { replaceWholeFile(path, saveObjects(objects)); });
}

std::vector<ReferenceTarget*> HostStandin::loadObjects(const std::vector<BYTE>& bytes) {
    const Archive archive(bytes);
    if (archive.hasFixedObjects()) {
        throw HostError(u"It is a whole scene.");
    }
    return archive.load([] { return std::vector<FixedObject>(); }, [] {});
}

std::vector<ReferenceTarget*> HostStandin::loadObjects(const MCHAR* path) {
    return withFile(u"load", path, [&] { return loadObjects(readWholeFile(path)); });
}

BOOL Interface::SaveToFile(const MCHAR* path, const BOOL useNewFile) {
    return loggingFailure(DISPLAY_DIALOG, nullptr, [&] { writeScene(path, useNewFile); });
}

BOOL Interface::LoadFromFile(const MCHAR* path) {
    return loggingFailure(DISPLAY_DIALOG, nullptr, [&] { loadScene(path); });
}
