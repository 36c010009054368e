#include "tamrixmax/core/environment.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/settings/conffile.h"
#include "tamrixmax/settings/systemsettings.h"

#include <engine/core.h>
#include <engine/propertydescriptor.h>
#include <host/interface.h>
#include <windows/messages.h>
#include <windows/modules.h>

namespace Tamrix {
namespace {

constexpr int STOP_REQUEST_INTERVAL_MS = 333;

/// Messages that keep coming must not keep the caller from its own work.
constexpr int MOST_MESSAGES_AT_ONCE = 100;

MaxEnvironment* instance = nullptr;

Io::Path getSystemFile(const String& extension) {
    return getDataFolder() / (u"SystemSettings-" + toHexStr(PropertyDescriptor::getTableHash(), false) + extension);
}

/// Replacing a file flushes it and its folder to the disk; one that holds the text already is left as it is.
void saveUnlessHeld(const Io::Path& file, const String& text) {
    if (const Expected<String> held = Io::readTextFile(file, Io::TextEncoding::UTF8); held && *held == text) {
        return;
    }
    replaceTextFile(file, text);
}

void handleWaitingMessages() {
    for (int i = 0; i < MOST_MESSAGES_AT_ONCE && Lib::runSingleEventLoopIteration(); ++i) {
    }
}

void warnOfLowMemory() {
    if (instance->isRenderRunning()) {
        reportWarning(DriverCode::LOW_MEMORY, u"The system is running out of memory. Rendering may slow down or fail.");
    }
}

} // namespace

Io::Path getDataFolder() {
    static const Io::Path FOLDER = Io::Path(GetCOREInterface()->GetDir(APP_PLUGCFG_DIR)) / u"tamrix/";
    return FOLDER;
}

bool isDrSlave() {
    if (!GetCOREInterface()->IsNetServer()) {
        return false;
    }
    const auto mode = WinApi::getEnvironmentVariable(u"TamrixDrSlave");
    return mode && mode->trimmed() == u"SlaveMode";
}

MaxEnvironment::MaxEnvironment()
    : logger(makeShared<MaxLogger>(getDataFolder() / u"log.txt")),
      systemSettings(makeAuto<MaxSystemSettings>()),
      stopRequestTimer(STOP_REQUEST_INTERVAL_MS) {}

MaxEnvironment::~MaxEnvironment() = default;

void MaxEnvironment::create() {
    TAMRIX_CHECK(!instance);
    Io::createDirs(getDataFolder());
    instance = new MaxEnvironment;
    // These two report, which takes the finished environment.
    instance->loadSystemSettings();
    instance->lowMemoryWatch.start(warnOfLowMemory);
}

void MaxEnvironment::destroy() {
    if (instance) {
        instance->lowMemoryWatch.stop();
        delete std::exchange(instance, nullptr);
    }
}

MaxEnvironment& MaxEnvironment::get() {
    TAMRIX_CHECK(instance);
    return *instance;
}

bool MaxEnvironment::exists() {
    return instance != nullptr;
}

HINSTANCE MaxEnvironment::getModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&instance), &module);
    return module;
}

Io::Path MaxEnvironment::getDefaultConfPath() {
    return getDataFolder() / Conf::getDefaultFileName();
}

void MaxEnvironment::loadSystemSettings() {
    const Io::Path file = getSystemFile(u".conf");
    if (Io::fileExists(file) && !loadConfFile(*systemSettings, file)) {
        systemSettings->resetToDefaults();
        // The next save would wipe out what may be one slip away from the user's settings.
        Io::moveFile(file, getSystemFile(u".damaged"), Io::CopyFile::OVERWRITE);
    }
    loadDialogState();
}

void MaxEnvironment::loadDialogState() {
    const Io::Path file = getSystemFile(u".ini");
    if (!Io::fileExists(file)) {
        return;
    }
    const Expected<String> text = Io::readTextFile(file);
    Stack<int> damagedLines;
    dialogState = text ? DialogState::fromText(*text, &damagedLines) : DialogState();
    if (text && damagedLines.isEmpty()) {
        return;
    }
    const String reason = text ? u"Line " + toStr(damagedLines[0]) + u" is no entry." : text.error();
    reportWarning(DriverCode::DAMAGED_SETTINGS_FILE, u"The dialog state file '" + file.shownStr() +
                                                         u"' cannot be read whole, so a copy is kept as '" +
                                                         getSystemFile(u".ini.damaged").shownStr() + u"'.\n" + reason);
    // The next save would drop what could not be read.
    Io::copyFile(file, getSystemFile(u".ini.damaged"), Io::CopyFile::OVERWRITE);
}

void MaxEnvironment::saveSystemSettings() const {
    saveUnlessHeld(getSystemFile(u".ini"), dialogState.toText());
    saveUnlessHeld(getSystemFile(u".conf"), Conf::write(*systemSettings, MaxSystemSettings::holds));
}

void MaxEnvironment::processMessages(const bool force, const int durationMs, ICore& core) {
    const Timer duration;
    handleWaitingMessages();
    for (std::int64_t left; (left = durationMs - duration.getElapsed()) > 0;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left), QS_ALLINPUT);
        handleWaitingMessages();
    }

    if (!force && !stopRequestTimer.check()) {
        return;
    }
    stopRequestTimer.reset();
    if (logger->getStopRequest() == StopRequest::ABORT) {
        core.abort();
    } else if (logger->getStopRequest() == StopRequest::STOP) {
        core.stop();
    }
}

} // namespace Tamrix
