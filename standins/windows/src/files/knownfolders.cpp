// The standard folders, the temporary one included.

#include <windows/knownfolders.h>

#include "standins/windows/src/files/lookup.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/directories.h>
#include <windows/environment.h>
#include <windows/paths.h>
#include <windows/text.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>

using namespace WindowsStandin;

namespace {

struct KnownFolder {
    GUID id;
    std::u16string_view path;
};

constexpr KnownFolder KNOWN_FOLDERS[] = {
    {FOLDERID_Desktop, u"C:\\Users\\Artist\\Desktop"},
    {FOLDERID_LocalAppData, u"C:\\Users\\Artist\\AppData\\Local"},
    {FOLDERID_ProgramData, u"C:\\ProgramData"},
    {FOLDERID_ProgramFilesX64, u"C:\\Program Files"},
};

constexpr std::u16string_view USER_TEMPORARY_FOLDER = u"C:\\Users\\Artist\\AppData\\Local\\Temp";

constexpr UINT TEMPORARY_NUMBERS = 0xFFFF;
/// A separator, three characters of prefix, four digits, ".TMP" and the terminator.
constexpr std::size_t TEMPORARY_NAME_ROOM = 13;

void makeFolder(const std::u16string_view native) {
    std::error_code ignored;
    std::filesystem::create_directories(realPath(native), ignored);
}

std::u16string withFinalBackslash(std::u16string folder) {
    std::ranges::replace(folder, u'/', u'\\');
    return folder.ends_with(u'\\') ? folder : folder + u'\\';
}

std::u16string temporaryFolder() {
    for (const LPCWSTR variable : {u"TMP", u"TEMP"}) {
        std::u16string value(GetEnvironmentVariableW(variable, nullptr, 0), 0);
        if (GetEnvironmentVariableW(variable, value.data(), static_cast<DWORD>(value.size())) > 0) {
            return value.c_str();
        }
    }
    makeFolder(USER_TEMPORARY_FOLDER);
    return std::u16string(USER_TEMPORARY_FOLDER);
}

/// Counts on from a random start, so that the process does not soon repeat a name that it has renamed since.
UINT nextTemporaryNumber() {
    static std::atomic<UINT> counter = std::random_device()();
    return counter++ % TEMPORARY_NUMBERS + 1;
}

} // namespace

HRESULT SHGetKnownFolderPath(const GUID& id, DWORD /*flags*/, HANDLE /*token*/, LPWSTR* const path) {
    *path = nullptr;
    const auto* const folder = std::ranges::find(KNOWN_FOLDERS, id, &KnownFolder::id);
    if (folder == std::end(KNOWN_FOLDERS)) {
        return E_INVALIDARG;
    }
    makeFolder(folder->path);
    const std::int64_t size = std::ssize(folder->path) + 1;
    *path = static_cast<LPWSTR>(::operator new(size * sizeof(WCHAR)));
    copyToBuffer(folder->path, *path, size);
    return S_OK;
}

void CoTaskMemFree(void* const block) {
    ::operator delete(block);
}

DWORD GetTempPathW(const DWORD size, const LPWSTR buffer) {
    return answerText(withFinalBackslash(temporaryFolder()), buffer, size);
}

UINT GetTempFileNameW(const LPCWSTR directory, const LPCWSTR prefix, const UINT unique, const LPWSTR name) {
    const std::u16string folder(textOrEmpty(directory));
    if (folder.empty() || folder.size() + TEMPORARY_NAME_ROOM > MAX_PATH) {
        return fail<UINT>(ERROR_DIRECTORY);
    }
    const std::u16string start = withFinalBackslash(folder).append(textOrEmpty(prefix).substr(0, 3));

    for (UINT attempt = 0; attempt < TEMPORARY_NUMBERS; ++attempt) {
        const UINT number = unique != 0 ? LOWORD(unique) : nextTemporaryNumber();
        char ending[16];
        std::snprintf(ending, sizeof(ending), "%X.TMP", number);
        copyToBuffer(start + toUtf16(ending), name, MAX_PATH);
        if (unique != 0) {
            return number;
        }
        const HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return number;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    return 0;
}
