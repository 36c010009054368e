#pragma once

#include <windows/api.h>

namespace WindowsStandin {

/// In an unattended run a message box goes to the standard error stream and counts as closed, unless a ScriptedUser
/// answers it.
WINDOWS_API void setUnattended(bool unattended);

} // namespace WindowsStandin
