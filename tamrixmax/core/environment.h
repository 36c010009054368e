#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/lowmemorychecker.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixmax/core/dialogstate.h"
#include "tamrixmax/core/maxlogger.h"

#include <windows/types.h>

#include <atomic>

namespace Tamrix {

class ICore;
class MaxSystemSettings;

/// The folder of the plug-in's settings and logs.
Io::Path getDataFolder();

/// Whether the plug-in runs in DR slave mode: the host is a network-render server that renders for another machine's
/// distributed render, and TamrixDrSlave says so.
bool isDrSlave();

/// What the whole plug-in shares. It exists from LibInitialize to LibShutdown.
class MaxEnvironment : public Noncopyable {
public:
    static void create();
    static void destroy();
    /// Fails the internal check while there is none.
    static MaxEnvironment& get();
    static bool exists();

    static HINSTANCE getModule();
    /// The file that holds the user's default render settings.
    static Io::Path getDefaultConfPath();

    MaxLogger& getLogger() const { return *logger; }
    SharedPtr<MaxLogger> shareLogger() const { return logger; }
    MaxSystemSettings& getSystemSettings() const { return *systemSettings; }

    Optional<String> getDialogState(const int key) const { return dialogState.get(key); }
    void setDialogState(const int key, const String& text) { dialogState.set(key, text); }

    /// Writes the system settings and the dialog state. A failure is reported, not thrown.
    void saveSystemSettings() const;

    /// Material previews do not count.
    bool isRenderRunning() const { return renderRunning; }
    void setRenderRunning(const bool running) { renderRunning = running; }

    /// Lets the host handle its messages, at least once and for `durationMs`. Now and then, and always with `force`,
    /// it passes the user's wish to stop on to it. For the main thread.
    void processMessages(bool force, int durationMs, ICore& core);

    ~MaxEnvironment();

private:
    MaxEnvironment();

    void loadSystemSettings();
    /// Keeps a copy of a file that cannot be read whole, with a warning.
    void loadDialogState();

    SharedPtr<MaxLogger> logger;
    AutoPtr<MaxSystemSettings> systemSettings;
    DialogState dialogState;
    LowSystemMemoryChecker lowMemoryWatch;
    Timer stopRequestTimer;
    std::atomic<bool> renderRunning = false;
};

} // namespace Tamrix
