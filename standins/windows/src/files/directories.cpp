#include <windows/directories.h>

#include "standins/windows/src/files/lookup.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/text.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

using namespace WindowsStandin;
namespace fs = std::filesystem;

namespace {

struct Match {
    std::u16string name;
    std::u16string foldedName;
    DWORD attributes;

    auto sortKey() const { return std::tuple(name != u"." && name != u"..", std::u16string_view(foldedName)); }
};

struct Search final : KernelObject {
    std::vector<Match> matches;
    std::size_t next = 0;
};

bool matchesWildcards(const std::u16string_view name, const std::u16string_view pattern) {
    std::size_t inName = 0;
    std::size_t inPattern = 0;
    // After a mismatch, the last star takes one more character.
    std::size_t afterStar = pattern.npos;
    std::size_t starEnd = 0;
    while (inName < name.size()) {
        const char16_t wanted = inPattern < pattern.size() ? pattern[inPattern] : 0;
        if (wanted == u'*') {
            afterStar = ++inPattern;
            starEnd = inName;
        } else if (wanted == u'?' || wanted == name[inName]) {
            ++inPattern;
            ++inName;
        } else if (afterStar != pattern.npos) {
            inPattern = afterStar;
            inName = ++starEnd;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of(u'*', inPattern) == pattern.npos;
}

/// On the platform, a final ".*" also accepts a name without extension.
bool matchesPattern(const std::u16string_view name, const std::u16string_view pattern) {
    return matchesWildcards(name, pattern) ||
           (pattern.ends_with(u".*") && matchesWildcards(name, pattern.substr(0, pattern.size() - 2)));
}

/// Nothing, with the last error set, when the folder cannot be listed.
std::optional<std::vector<std::string>> namesIn(const fs::path& folder) {
    std::vector<std::string> names = {".", ".."};
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename();
        // To the caller a backslash is a separator: such a name would lead to some other file.
        if (name.find('\\') == name.npos) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        SetLastError(errorFromErrno(error.value()));
        return {};
    }
    return names;
}

} // namespace

BOOL CreateDirectoryW(const LPCWSTR path, SECURITY_ATTRIBUTES* /*security*/) {
    const auto real = locate(path);
    return real && reportStatus(mkdir(real->c_str(), 0777));
}

BOOL RemoveDirectoryW(const LPCWSTR path) {
    const auto real = locate(path);
    if (!real) {
        return FALSE;
    }
    const bool isLink = attributesAt(*real) == (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    return reportStatus(isLink ? unlink(real->c_str()) : rmdir(real->c_str()));
}

BOOL SetCurrentDirectoryW(const LPCWSTR path) {
    const auto real = locate(path);
    return real && reportStatus(chdir(real->c_str()));
}

HANDLE FindFirstFileW(const LPCWSTR pattern, WIN32_FIND_DATAW* const found) {
    const std::u16string text(textOrEmpty(pattern));
    const std::size_t nameStart = text.find_last_of(u"\\/") + 1;
    const auto folder = locate(nameStart == 0 ? u"." : text.substr(0, nameStart).c_str());
    const auto names = folder ? namesIn(*folder) : std::nullopt;
    if (!names) {
        return INVALID_HANDLE_VALUE;
    }

    const std::u16string foldedPattern = foldCase(text.substr(nameStart));
    auto search = std::make_shared<Search>();
    for (const std::string& name : *names) {
        Match match = {toUtf16(name), foldCase(toUtf16(name)), INVALID_FILE_ATTRIBUTES};
        if (matchesPattern(match.foldedName, foldedPattern)) {
            match.attributes = attributesAt(*folder + '/' + name);
        }
        if (match.attributes != INVALID_FILE_ATTRIBUTES) {
            search->matches.push_back(std::move(match));
        }
    }
    if (search->matches.empty()) {
        return fail(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    std::ranges::sort(search->matches, {}, &Match::sortKey);

    const HANDLE handle = openHandle(std::move(search));
    FindNextFileW(handle, found);
    return handle;
}

BOOL FindNextFileW(const HANDLE search, WIN32_FIND_DATAW* const found) {
    const auto state = findObject<Search>(search);
    if (!state) {
        return FALSE;
    }
    if (state->next == state->matches.size()) {
        return fail(ERROR_NO_MORE_FILES);
    }
    const Match& match = state->matches[state->next++];
    found->dwFileAttributes = match.attributes;
    copyToBuffer(match.name, found->cFileName, MAX_PATH);
    return TRUE;
}

BOOL FindClose(const HANDLE search) {
    return findObject<Search>(search) && CloseHandle(search);
}
