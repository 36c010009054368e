#pragma once

#include <windows/errors.h>

namespace WindowsStandin {

/// Sets the last error and gives the result with which the calling function reports failure.
template <class Result = BOOL>
Result fail(const DWORD code, const Result result = {}) {
    SetLastError(code);
    return result;
}

/// The platform's error code for a value of `errno`.
DWORD errorFromErrno(int number);

} // namespace WindowsStandin
