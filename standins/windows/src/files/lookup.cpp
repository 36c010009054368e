#include "standins/windows/src/files/lookup.h"

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/files.h>
#include <windows/paths.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace WindowsStandin {

namespace {

constexpr std::u16string_view LONG_PATH_PREFIX = u"\\\\?\\";

bool isDirectory(const std::string& real) {
    struct stat facts;
    return stat(real.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

/// A network path names nothing before it reaches a share.
bool stopsBeforeShare(std::u16string_view path) {
    const bool isLong = path.starts_with(LONG_PATH_PREFIX);
    const std::u16string_view networkPrefix = isLong ? u"\\\\?\\UNC\\" : u"\\\\";
    if (!path.starts_with(networkPrefix)) {
        return path == LONG_PATH_PREFIX;
    }
    path.remove_prefix(networkPrefix.size());
    const std::size_t serverEnd = path.find(u'\\');
    return serverEnd == path.npos || serverEnd + 1 == path.size();
}

bool hasReservedCharacter(const std::u16string_view path) {
    return path.find_first_of(u"<>\"|?*", path.starts_with(LONG_PATH_PREFIX) ? LONG_PATH_PREFIX.size() : 0) !=
           path.npos;
}

} // namespace

std::optional<std::string> locate(const LPCWSTR native) {
    std::u16string path(textOrEmpty(native));
    std::ranges::replace(path, u'/', u'\\');
    std::string real = realPath(path);

    // This machine allows more names than the platform, and what exists under them stays reachable.
    if (stopsBeforeShare(path) || (hasReservedCharacter(path) && attributesAt(real) == INVALID_FILE_ATTRIBUTES)) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    // With a final slash, the name of a link would mean its target.
    if (real.size() > 1 && real.ends_with('/') && isDirectory(real)) {
        real.pop_back();
    }
    return real;
}

DWORD attributesAt(const std::string& real) {
    struct stat facts;
    if (!reportStatus(lstat(real.c_str(), &facts))) {
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISLNK(facts.st_mode)) {
        return FILE_ATTRIBUTE_REPARSE_POINT | (isDirectory(real) ? FILE_ATTRIBUTE_DIRECTORY : 0);
    }
    if (S_ISDIR(facts.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    return facts.st_mode & S_IWUSR ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL reportStatus(const int status) {
    return status == 0 ? TRUE : fail(errorFromErrno(errno));
}

DWORD answerText(const std::u16string_view text, const LPWSTR buffer, const DWORD size) {
    return text.size() < size ? copyToBuffer(text, buffer, size) : static_cast<DWORD>(text.size() + 1);
}

} // namespace WindowsStandin
