#pragma once

// What the program around the host does, and no plug-in: start it, load plug-ins into it, shut it down.

#include <host/types.h>

class ClassDesc;

namespace HostStandin {

/// A failure with a text for the user.
class HOST_API HostError : public std::runtime_error {
public:
    explicit HostError(const MSTR& text) : std::runtime_error(text.ToUTF8()) {}
};

/// How the host starts: quiet mode asks the user nothing, and a network server renders for others.
struct StartOptions {
    bool quiet = true;
    bool netServer = false;
};

/// Starts the subsystems and makes an empty scene. The calling thread is the main thread.
HOST_API void startUp(StartOptions options = {});
/// Tells the plug-ins, once they are all loaded, that the host is ready. Unless the host is quiet, its Qt main window
/// opens first.
HOST_API void announceStartUp();
/// Opens the Qt main window, and the first time tells the plug-ins that it can take toolbars
/// (NOTIFY_CUI_REGISTER_TOOLBARS). False without a display.
HOST_API bool openMainWindow();
/// Closes it with what it holds; shutting down does so too.
HOST_API void closeMainWindow();
/// Sends NOTIFY_SYSTEM_SHUTDOWN, empties the scene and shuts the plug-ins down, last first. It can start again.
HOST_API void shutDown();
/// Between startUp and shutDown.
HOST_API bool isRunning();
/// What IsNetServer answers from now on.
HOST_API void setNetServer(bool netServer);

/// The seven functions that a plug-in exports. The last three are optional.
struct PluginEntryPoints {
    const MCHAR* (*description)() = nullptr;
    int (*numberClasses)() = nullptr;
    ClassDesc* (*classDesc)(int) = nullptr;
    ULONG (*version)() = nullptr;
    int (*initialize)() = nullptr;
    int (*shutdown)() = nullptr;
    ULONG (*canAutoDefer)() = nullptr;
};

/// Loads the file, initialises it and enters its classes; no plug-in is ever deferred. Throws HostError when it
/// cannot be loaded, lacks an entry point, was built for another release, fails to initialise or repeats a class.
HOST_API void loadPlugin(const MCHAR* path);
/// The same for a plug-in that is linked into the program.
HOST_API void addPlugin(const MCHAR* fileName, const PluginEntryPoints& entryPoints, HINSTANCE module = nullptr);

/// Runs a redraw that has been asked for, without waiting for the message queue. False when there was none.
HOST_API bool flushRedraw();

} // namespace HostStandin
