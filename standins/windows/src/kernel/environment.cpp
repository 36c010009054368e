#include <windows/environment.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/text.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

using namespace WindowsStandin;

namespace {

std::mutex environmentMutex;

/// The name under which the environment holds a variable; an exact match wins.
std::string storedName(const std::u16string_view name) {
    const std::string exact = toUtf8(name);
    if (!std::getenv(exact.c_str())) {
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text = *entry;
            const std::string_view candidate = text.substr(0, text.find('='));
            if (equalIgnoringCase(toUtf16(candidate), name)) {
                return std::string(candidate);
            }
        }
    }
    return exact;
}

} // namespace

DWORD GetEnvironmentVariableW(const LPCWSTR name, const LPWSTR buffer, const DWORD size) {
    const std::lock_guard lock(environmentMutex);
    const char* const stored = std::getenv(storedName(textOrEmpty(name)).c_str());
    if (!stored) {
        return fail<DWORD>(ERROR_ENVVAR_NOT_FOUND);
    }
    const std::u16string value = toUtf16(stored);
    return value.size() < size ? copyToBuffer(value, buffer, size) : static_cast<DWORD>(value.size() + 1);
}

BOOL SetEnvironmentVariableW(const LPCWSTR name, const LPCWSTR value) {
    const std::lock_guard lock(environmentMutex);
    const std::string stored = storedName(textOrEmpty(name));
    const int status = value ? setenv(stored.c_str(), toUtf8(value).c_str(), 1) : unsetenv(stored.c_str());
    return status == 0 ? TRUE : fail(errorFromErrno(errno));
}
