#pragma once

// The scene written for the standalone renderer, and that renderer started on it.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/path.h"

namespace Tamrix {

/// The names of the standalone renderer looked for beside an exported scene, in order, in developer mode only.
const Stack<String>& standaloneExecutableNames();

/// Where the installed standalone renderer's folder is named, and its value there.
inline constexpr const char16_t* STANDALONE_INSTALL_KEY = u"HKEY_LOCAL_MACHINE/SOFTWARE/TamrixRenderer";
inline constexpr const char16_t* STANDALONE_INSTALL_VALUE = u"StandaloneInstallPath";

/// Starts the program on the standalone runner thread, with the scene's native path as its one argument, and returns
/// at once; the thread waits for it to end before it runs the next one.
void runStandalone(const Io::Path& executable, const Io::Path& scene);

/// Waits until the program last started by `runStandalone` has ended.
void waitForStandalone();

/// 0 on success, 1 when ours is not the production renderer, the name is empty or no scene was written, 2 when the
/// standalone renderer was asked for and is nowhere to be found. The one that runs is the installed one, which the
/// registry names; in developer mode one beside the scene comes first. Main thread only.
int exportScene(const String& filename, bool renderImmediately);

} // namespace Tamrix
