#include <windows/files.h>

#include "standins/windows/src/files/lookup.h"
#include "standins/windows/src/files/openfile.h"
#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/paths.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

using namespace WindowsStandin;
namespace fs = std::filesystem;

namespace {

int openFlags(const DWORD access, const DWORD disposition) {
    const int creation = disposition == OPEN_EXISTING ? 0 : disposition == CREATE_NEW ? O_CREAT | O_EXCL : O_CREAT;
    if (access & GENERIC_WRITE) {
        return creation | (access & GENERIC_READ ? O_RDWR : O_WRONLY);
    }
    return creation | (access & GENERIC_READ || creation ? O_RDONLY : O_PATH);
}

/// Applies the rules that the platform has and this machine lacks. Answers an error code.
DWORD admit(OpenFile& file, const DWORD access, const DWORD sharing, const DWORD disposition, const DWORD flags) {
    struct stat facts;
    if (fstat(file.descriptor, &facts) != 0) {
        return errorFromErrno(errno);
    }
    if (S_ISDIR(facts.st_mode) && !(flags & FILE_FLAG_BACKUP_SEMANTICS)) {
        return ERROR_ACCESS_DENIED;
    }
    const DWORD uses = (access & GENERIC_READ ? FILE_SHARE_READ : 0) | (access & GENERIC_WRITE ? FILE_SHARE_WRITE : 0);
    if (!S_ISREG(facts.st_mode) || uses == 0) {
        return ERROR_SUCCESS;
    }
    // Read-only means read-only for an administrator too.
    if ((access & GENERIC_WRITE) && !(facts.st_mode & S_IWUSR)) {
        return ERROR_ACCESS_DENIED;
    }
    if (!file.claim({facts.st_dev, facts.st_ino}, uses, sharing)) {
        return ERROR_SHARING_VIOLATION;
    }
    // Only now, so that a refused open leaves the content alone.
    if (disposition == CREATE_ALWAYS && ftruncate(file.descriptor, 0) != 0) {
        return errorFromErrno(errno);
    }
    return ERROR_SUCCESS;
}

std::optional<struct statx> factsOf(const HANDLE handle) {
    const auto file = findObject<OpenFile>(handle);
    struct statx facts;
    if (!file || !reportStatus(statx(file->descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &facts))) {
        return {};
    }
    return facts;
}

FILETIME toFileTime(const statx_timestamp time) {
    constexpr std::int64_t SECONDS_FROM_1601_TO_1970 = 11'644'473'600;
    const std::uint64_t ticks = (time.tv_sec + SECONDS_FROM_1601_TO_1970) * 10'000'000 + time.tv_nsec / 100;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

/// Whether the file that is there may be deleted or replaced; if not, the last error says why.
BOOL isRemovable(const std::string& real) {
    const DWORD attributes = attributesAt(real);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FALSE;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        return fail(ERROR_ACCESS_DENIED);
    }
    return OpenFile::allowsDeletion(real) ? TRUE : fail(ERROR_SHARING_VIOLATION);
}

/// Waits until what was written into the file or folder is on the disk.
BOOL syncFile(const std::string& real) {
    const int descriptor = open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return reportStatus(descriptor);
    }
    const int status = fsync(descriptor);
    close(descriptor);
    return reportStatus(status);
}

/// Copies beside the target first, so that a failure leaves the target as it was.
BOOL moveAcrossVolumes(const std::string& source, const std::string& target) {
    std::string staged = target + ".XXXXXX";
    const int descriptor = mkostemp(staged.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return reportStatus(descriptor);
    }
    close(descriptor);

    std::error_code error;
    if (fs::copy_file(source, staged, fs::copy_options::overwrite_existing, error)) {
        fs::rename(staged, target, error);
    }
    unlink(error ? staged.c_str() : source.c_str());
    return error ? fail(errorFromErrno(error.value())) : TRUE;
}

} // namespace

HANDLE CreateFileW(const LPCWSTR path, const DWORD access, const DWORD sharing, SECURITY_ATTRIBUTES* /*security*/,
                   const DWORD disposition, const DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
    const auto real = locate(path);
    if (!real) {
        return INVALID_HANDLE_VALUE;
    }
    const int descriptor = open(real->c_str(), openFlags(access, disposition) | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return fail(errno == EEXIST ? ERROR_FILE_EXISTS : errorFromErrno(errno), INVALID_HANDLE_VALUE);
    }
    auto file = std::make_shared<OpenFile>(descriptor, *real);
    const DWORD error = admit(*file, access, sharing, disposition, flagsAndAttributes);
    return error == ERROR_SUCCESS ? openHandle(std::move(file)) : fail(error, INVALID_HANDLE_VALUE);
}

BOOL GetFileSizeEx(const HANDLE file, LARGE_INTEGER* const size) {
    const auto facts = factsOf(file);
    if (facts) {
        size->QuadPart = static_cast<LONGLONG>(facts->stx_size);
    }
    return facts.has_value();
}

BOOL GetFileInformationByHandle(const HANDLE file, BY_HANDLE_FILE_INFORMATION* const information) {
    const auto facts = factsOf(file);
    if (!facts) {
        return FALSE;
    }
    *information = {
        .ftCreationTime = toFileTime(facts->stx_mask & STATX_BTIME ? facts->stx_btime : facts->stx_mtime),
        .ftLastAccessTime = toFileTime(facts->stx_atime),
        .ftLastWriteTime = toFileTime(facts->stx_mtime),
        .dwVolumeSerialNumber = static_cast<DWORD>(makedev(facts->stx_dev_major, facts->stx_dev_minor)),
        .nFileIndexHigh = static_cast<DWORD>(facts->stx_ino >> 32),
        .nFileIndexLow = static_cast<DWORD>(facts->stx_ino),
    };
    return TRUE;
}

DWORD GetFileAttributesW(const LPCWSTR path) {
    const auto real = locate(path);
    return real ? attributesAt(*real) : INVALID_FILE_ATTRIBUTES;
}

BOOL DeleteFileW(const LPCWSTR path) {
    const auto real = locate(path);
    return real && isRemovable(*real) && reportStatus(unlink(real->c_str()));
}

BOOL MoveFileExW(const LPCWSTR source, const LPCWSTR target, const DWORD flags) {
    const auto from = locate(source);
    const auto to = locate(target);
    if (!from || !to) {
        return FALSE;
    }
    if (!OpenFile::allowsDeletion(*from)) {
        return fail(ERROR_SHARING_VIOLATION);
    }
    if (attributesAt(*to) != INVALID_FILE_ATTRIBUTES) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            return fail(ERROR_ALREADY_EXISTS);
        }
        if (!isRemovable(*to)) {
            return FALSE;
        }
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) && !syncFile(*from)) {
        return FALSE;
    }
    const int status = rename(from->c_str(), to->c_str());
    const bool mustCopy = status != 0 && errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED);
    const BOOL moved = mustCopy ? moveAcrossVolumes(*from, *to) : reportStatus(status);
    if (moved && (flags & MOVEFILE_WRITE_THROUGH)) {
        syncFile(fs::path(*to).parent_path().string());
    }
    return moved;
}

DWORD GetFinalPathNameByHandleW(const HANDLE file, const LPWSTR buffer, const DWORD size, DWORD /*flags*/) {
    const auto opened = findObject<OpenFile>(file);
    if (!opened) {
        return 0;
    }
    std::error_code error;
    const fs::path resolved = fs::canonical(opened->realPath, error);
    if (error) {
        return fail<DWORD>(errorFromErrno(error.value()));
    }
    const std::u16string native = nativePath(resolved.native());
    return answerText(native.starts_with(u"\\\\") ? u"\\\\?\\UNC" + native.substr(1) : u"\\\\?\\" + native, buffer,
                      size);
}

DWORD GetShortPathNameW(const LPCWSTR path, const LPWSTR buffer, const DWORD size) {
    return GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES ? 0 : answerText(path, buffer, size);
}

BOOL PathIsRelativeW(const LPCWSTR path) {
    const std::u16string_view text = textOrEmpty(path);
    return !text.starts_with(u'\\') && !(text.size() >= 2 && text[1] == u':');
}
