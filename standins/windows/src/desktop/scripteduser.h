#pragma once

// The prompts ask here first. An empty answer means that no ScriptedUser exists and the real user is to be asked.

#include <windows/desktoprecords.h>

namespace WindowsStandin {

bool isUserScripted();

/// IDCANCEL stands for closing the box.
std::optional<int> scriptedButton(const MessageBoxRecord& box);
/// An index beyond the labels stands for no choice.
std::optional<std::size_t> scriptedChoice(const MenuRecord& menu);
std::optional<std::vector<std::u16string>> scriptedFiles(const FileDialogRequest& dialog);

} // namespace WindowsStandin
