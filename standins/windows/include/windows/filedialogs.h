#pragma once

// The common dialogs that choose files and folders. Main thread only.

#include <windows/api.h>

#include <string>
#include <vector>

class wxWindow;

struct FileDialogRequest {
    enum class Kind { OPEN, OPEN_MULTIPLE, SAVE, FOLDER };

    Kind kind = Kind::OPEN;
    std::u16string title = {};
    /// Descriptions and patterns in turn, separated by "|".
    std::u16string filter = {};
    std::u16string directory = {};
    std::u16string fileName = {};
    bool askBeforeOverwriting = false;
};

/// Runs the toolkit's dialog. Paths go in and come out in their native form; none come out when the user cancels.
WINDOWS_API std::vector<std::u16string> ShowFileDialog(wxWindow* parent, const FileDialogRequest& request);
