#include "standins/host/src/core/lasting.h"
#include "standins/host/src/core/pathtext.h"
#include "standins/host/src/core/subsystems.h"
#include "standins/host/src/files/wholefile.h"

#include <host/animation.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/notify.h>
#include <windows/unattended.h>

#include <malloc.h>

#include <atomic>
#include <ranges>

using namespace HostStandin;

namespace {

struct SubsystemList {
    std::vector<Subsystem*> inOrder;
};

struct SceneFile {
    MSTR path;
    MSTR name;
};

class CoreInterface final : public IObjParam {};

bool running = false;
std::atomic<bool> quietMode = true;
std::atomic<bool> netServerMode = false;

/// By name within a stage, so that the order does not depend on the linker's.
bool startsBefore(const Subsystem* first, const Subsystem* second) {
    return std::pair(first->stage, std::u16string_view(first->name)) <
           std::pair(second->stage, std::u16string_view(second->name));
}

void clearScene() {
    const SuspendAll unrecorded;
    theHold.Flush();
    for (Subsystem* subsystem : std::views::reverse(subsystems())) {
        subsystem->clearScene();
    }
    setSceneFilePath({});
}

void setUpScene() {
    const SuspendAll unrecorded;
    for (Subsystem* subsystem : subsystems()) {
        subsystem->newScene();
    }
}

void replaceScene(const int notifyBefore, void* callParam, const int notifyAfter) {
    BroadcastNotification(notifyBefore, callParam);
    makeEmptyScene();
    BroadcastNotification(notifyAfter);
    GetCOREInterface()->RedrawViews(0);
}

} // namespace

Subsystem::Subsystem(const MCHAR* name, const Stage stage) : name(name), stage(stage) {
    auto& list = lasting<SubsystemList>().inOrder;
    list.insert(std::ranges::upper_bound(list, this, startsBefore), this);
}

Subsystem::~Subsystem() {
    std::erase(lasting<SubsystemList>().inOrder, this);
}

const std::vector<Subsystem*>& HostStandin::subsystems() {
    return lasting<SubsystemList>().inOrder;
}

void HostStandin::makeEmptyScene() {
    AnimateOff();
    clearScene();
    setUpScene();
}

void HostStandin::setSceneFilePath(const MSTR& path) {
    lasting<SceneFile>() = {path, fileNameOf(path)};
}

void HostStandin::startUp(const StartOptions options) {
    if (std::exchange(running, true)) {
        throw HostError(u"The host is already running.");
    }
    GetCOREInterface()->SetQuietMode(options.quiet);
    netServerMode = options.netServer;
    removeUnfinishedFiles();
    for (Subsystem* subsystem : subsystems()) {
        subsystem->startUp();
    }
    setUpScene();
}

void HostStandin::announceStartUp() {
    if (!GetCOREInterface()->GetQuietMode()) {
        openMainWindow();
    }
    BroadcastNotification(NOTIFY_SYSTEM_STARTUP);
}

void HostStandin::shutDown() {
    if (!running) {
        return;
    }
    BroadcastNotification(NOTIFY_SYSTEM_SHUTDOWN);
    // The scene's many small objects are freed one after another, while their neighbours are still in the cache.
    // Merged as each is freed, they cost less than if the allocator kept them apart and merged them all later.
    mallopt(M_MXFAST, 0);
    clearScene();
    shutDownPlugins();
    for (Subsystem* subsystem : std::views::reverse(subsystems())) {
        subsystem->shutDown();
    }
    running = false;
}

bool HostStandin::isRunning() {
    return running;
}

void HostStandin::setNetServer(const bool netServer) {
    netServerMode = netServer;
}

IObjParam* GetCOREInterface() {
    return &lasting<CoreInterface>();
}

BOOL Interface::GetQuietMode() const {
    return quietMode;
}

BOOL Interface::SetQuietMode(const BOOL quiet) {
    WindowsStandin::setUnattended(quiet);
    return quietMode.exchange(quiet);
}

BOOL Interface::IsNetServer() const {
    return netServerMode;
}

void Interface::FileReset(BOOL /*noPrompt*/) {
    replaceScene(NOTIFY_SYSTEM_PRE_RESET, nullptr, NOTIFY_SYSTEM_POST_RESET);
}

void Interface::NewScene() {
    int keepsNothing = 1;
    replaceScene(NOTIFY_SYSTEM_PRE_NEW, &keepsNothing, NOTIFY_SYSTEM_POST_NEW);
}

const MSTR& Interface::GetCurFileName() const {
    return lasting<SceneFile>().name;
}

const MSTR& Interface::GetCurFilePath() const {
    return lasting<SceneFile>().path;
}
