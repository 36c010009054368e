#pragma once

// From native names to what the machine has under them.

#include <windows/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace WindowsStandin {

/// The real path of a file or folder that need not exist. Nothing, with the last error set, for a name that the
/// platform rejects.
std::optional<std::string> locate(LPCWSTR native);

/// `INVALID_FILE_ATTRIBUTES`, with the last error set, when nothing is there.
DWORD attributesAt(const std::string& real);

/// Sets the last error from `errno` unless the status of a system call is 0.
BOOL reportStatus(int status);

/// Copies a text that fits and answers its length; otherwise answers the size needed.
DWORD answerText(std::u16string_view text, LPWSTR buffer, DWORD size);

} // namespace WindowsStandin
