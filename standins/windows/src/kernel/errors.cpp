#include <windows/errors.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/modules.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <string>
#include <utility>

using namespace WindowsStandin;

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

struct ErrorText {
    DWORD code;
    LPCWSTR text;
};

constexpr ErrorText SYSTEM_TEXTS[] = {
    {ERROR_SUCCESS, u"The operation succeeded."},
    {ERROR_INVALID_FUNCTION, u"The object cannot do that."},
    {ERROR_FILE_NOT_FOUND, u"The file cannot be found."},
    {ERROR_PATH_NOT_FOUND, u"The path cannot be found."},
    {ERROR_TOO_MANY_OPEN_FILES, u"Too many files are open."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"There is not enough memory."},
    {ERROR_NOT_SAME_DEVICE, u"The file cannot be moved to another drive."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_PROTECT, u"The drive is write-protected."},
    {ERROR_GEN_FAILURE, u"A device is not working."},
    {ERROR_SHARING_VIOLATION, u"The file is in use by another process."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"A parameter is incorrect."},
    {ERROR_BROKEN_PIPE, u"The pipe has been closed."},
    {ERROR_BUFFER_OVERFLOW, u"The result does not fit into the buffer."},
    {ERROR_DISK_FULL, u"The disk is full."},
    {ERROR_INSUFFICIENT_BUFFER, u"The buffer is too small."},
    {ERROR_INVALID_NAME, u"The name is not valid."},
    {ERROR_MOD_NOT_FOUND, u"The module cannot be found or loaded."},
    {ERROR_PROC_NOT_FOUND, u"The procedure cannot be found."},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty."},
    {ERROR_ALREADY_EXISTS, u"An object of that name already exists."},
    {ERROR_BAD_EXE_FORMAT, u"The file is not a valid program."},
    {ERROR_ENVVAR_NOT_FOUND, u"The environment variable is not set."},
    {ERROR_FILENAME_EXCED_RANGE, u"The file name is too long."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_NO_MORE_ITEMS, u"There are no more items."},
    {ERROR_DIRECTORY, u"The name is not that of a directory."},
    {ERROR_MR_MID_NOT_FOUND, u"There is no text for that message number."},
    {ERROR_INVALID_ADDRESS, u"The address is invalid."},
    {ERROR_KEY_DELETED, u"The registry key has been deleted."},
    {ERROR_DLL_INIT_FAILED, u"The module refused to start."},
    {ERROR_CANCELLED, u"The user cancelled the operation."},
    {ERROR_INVALID_WINDOW_HANDLE, u"The window handle is invalid."},
    {ERROR_CANNOT_FIND_WND_CLASS, u"The window class cannot be found."},
    {ERROR_CLASS_ALREADY_EXISTS, u"The window class already exists."},
    {ERROR_CLASS_DOES_NOT_EXIST, u"The window class does not exist."},
    {ERROR_CLASS_HAS_WINDOWS, u"The window class still has windows."},
    {ERROR_INVALID_THREAD_ID, u"The thread id is invalid."},
    {ERROR_UNSUPPORTED_TYPE, u"Data of this type is not supported."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"The module has no such resource."},
};

constexpr ErrorText INTERNET_TEXTS[] = {
    {ERROR_INTERNET_TIMEOUT, u"The request timed out."},
    {ERROR_INTERNET_INTERNAL_ERROR, u"The request failed for an internal reason."},
    {ERROR_INTERNET_INVALID_URL, u"The URL is invalid."},
    {ERROR_INTERNET_UNRECOGNIZED_SCHEME, u"The URL's protocol is not known."},
    {ERROR_INTERNET_NAME_NOT_RESOLVED, u"The server's name cannot be resolved."},
    {ERROR_INTERNET_CANNOT_CONNECT, u"No connection to the server can be made."},
    {ERROR_INTERNET_CONNECTION_ABORTED, u"The connection to the server ended unexpectedly."},
    {ERROR_INTERNET_CONNECTION_RESET, u"The connection to the server was reset."},
    {ERROR_INTERNET_INVALID_CA, u"The server's certificate is not trusted."},
    {ERROR_HTTP_INVALID_SERVER_RESPONSE, u"The server's answer is invalid."},
    {ERROR_INTERNET_SECURITY_CHANNEL_ERROR, u"No secure channel to the server can be made."},
};

constexpr std::pair<int, DWORD> ERRNO_CODES[] = {
    {0, ERROR_SUCCESS},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EAGAIN, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EPIPE, ERROR_BROKEN_PIPE},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EEXIST, ERROR_ALREADY_EXISTS},
    {ENOEXEC, ERROR_BAD_EXE_FORMAT},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
};

LPCWSTR findText(const std::span<const ErrorText> table, const DWORD code) {
    for (const ErrorText& row : table) {
        if (row.code == code) {
            return row.text;
        }
    }
    return nullptr;
}

} // namespace

DWORD WindowsStandin::errorFromErrno(const int number) {
    for (const auto& [known, code] : ERRNO_CODES) {
        if (known == number) {
            return code;
        }
    }
    return ERROR_GEN_FAILURE;
}

DWORD GetLastError() {
    return lastError;
}

void SetLastError(const DWORD code) {
    lastError = code;
}

DWORD FormatMessageW(const DWORD flags, const LPCVOID source, const DWORD code, DWORD /*language*/, LPWSTR buffer,
                     DWORD size, void* /*arguments*/) {
    LPCWSTR found = nullptr;
    if (flags & FORMAT_MESSAGE_FROM_HMODULE && source == GetModuleHandleW(u"WinInet.dll")) {
        found = findText(INTERNET_TEXTS, code);
    }
    if (!found && flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        found = findText(SYSTEM_TEXTS, code);
    }
    if (!found) {
        return fail<DWORD>(ERROR_MR_MID_NOT_FOUND);
    }

    const std::u16string text = std::u16string(found) + u"\r\n";
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        size = static_cast<DWORD>(text.size() + 1);
        const LPWSTR block = new WCHAR[size];
        std::memcpy(buffer, &block, sizeof(block));
        buffer = block;
    }
    return text.size() < size ? copyToBuffer(text, buffer, size) : fail<DWORD>(ERROR_INSUFFICIENT_BUFFER);
}

void* LocalFree(void* const block) {
    delete[] static_cast<WCHAR*>(block);
    return nullptr;
}
