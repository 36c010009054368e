#pragma once

// Text conversion for the stand-ins, which cannot use the product's string class.

#include <windows/api.h>

#include <string>
#include <string_view>

namespace WindowsStandin {

/// In both directions, whatever is malformed becomes U+FFFD.
WINDOWS_API std::string toUtf8(std::u16string_view text);
WINDOWS_API std::u16string toUtf16(std::string_view utf8);

/// The form in which the platform compares names. It does not depend on the process's locale.
WINDOWS_API std::u16string foldCase(std::u16string_view text);
WINDOWS_API bool equalIgnoringCase(std::u16string_view first, std::u16string_view second);

} // namespace WindowsStandin
