#pragma once

// For tests: answers given in the user's place, and what the desktop was asked to do.

#include <windows/api.h>
#include <windows/filedialogs.h>
#include <windows/shell.h>
#include <windows/types.h>

#include <optional>
#include <string>
#include <vector>

namespace WindowsStandin {

/// A message box as it was asked for.
struct MessageBoxRecord {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
};

/// A popup menu with the labels of its items.
struct MenuRecord {
    HWND owner;
    std::vector<std::u16string> labels;
};

/// While one exists, no message box, popup menu or file dialog appears: each is recorded and takes the next answer
/// queued for its kind, or is cancelled when there is none. The newest object answers. Any thread.
class WINDOWS_API ScriptedUser {
public:
    ScriptedUser();
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    /// IDOK, IDYES and so on.
    void willPress(int button);
    void willChoose(std::u16string menuLabel);
    void willPickFiles(std::vector<std::u16string> paths);

    std::vector<MessageBoxRecord> messageBoxes() const;
    std::vector<MenuRecord> menus() const;
    std::vector<FileDialogRequest> fileDialogs() const;

    struct Script;

private:
    std::unique_ptr<Script> script;
};

/// One request to the shell: to open, show or run a file.
struct ShellRecord {
    /// That of ShellExecuteW, or "select" for showing a file in its folder.
    std::u16string verb;
    std::u16string target;

    bool operator==(const ShellRecord&) const = default;
};

/// What the shell did since the last call.
WINDOWS_API std::vector<ShellRecord> takeShellRecords();

/// The progress that a window shows on the taskbar, and how often it was set.
struct TaskbarRecord {
    TBPFLAG state = TBPF_NOPROGRESS;
    ULONGLONG completed = 0;
    ULONGLONG total = 0;
    int calls = 0;
};

/// A window whose progress was never set shows none.
WINDOWS_API TaskbarRecord taskbarOf(HWND window);

/// The text that shows when the mouse rests on a window, with "\n" between its lines; empty when none does.
WINDOWS_API std::u16string tooltipOf(HWND window);

/// Drops files on a window as the desktop does. False when neither it nor a parent accepts them.
WINDOWS_API bool dropFiles(HWND window, const std::vector<std::u16string>& paths);

} // namespace WindowsStandin
