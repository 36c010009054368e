#pragma once

// Modal dialogs that choose files and folders, for the main thread. Their result is empty when the user cancels.
// A wildcard is a list of descriptions and patterns: "IES profiles (*.ies)|*.ies".

#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/windowhandle.h"

class wxWindow;

namespace Tamrix {

enum class FileSelect { OVERWRITE_PROMPT = 1 << 0 };

/// Lets a dialog of the toolkit have a native window, such as the host's, as its parent. It never destroys that window.
class TAMRIXLIB_API DialogParentWrapper {
public:
    explicit DialogParentWrapper(WindowHandle window);

    /// Always a top-level window; null when there is none to be had.
    wxWindow* get() const { return topLevel; }

private:
    wxWindow* topLevel;
};

namespace Utils {

TAMRIXLIB_API Io::Path dirSelectDlg(WindowHandle parent, const String& message, const Io::Path& defaultPath);

TAMRIXLIB_API Io::Path filenameOpenDlg(WindowHandle parent, const String& message, const String& wildcard,
                                       const Io::Path& defaultPath);

TAMRIXLIB_API Io::Path filenameSaveDlg(WindowHandle parent, const String& message, const String& wildcard,
                                       Flags<FileSelect> flags, const Io::Path& defaultPath);

TAMRIXLIB_API Stack<Io::Path> multiFilenameOpenDlg(WindowHandle parent, const String& message, const String& wildcard,
                                                   const Io::Path& defaultDirectory);

} // namespace Utils

} // namespace Tamrix
