#include "tamrixlib/io/filesystem.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/fileidentity.h"

#include <windows/crtfiles.h>
#include <windows/directories.h>
#include <windows/files.h>

namespace Tamrix {

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// An existing file, opened to ask about it.
class QueriedFile : public Noncopyable {
public:
    explicit QueriedFile(const Io::Path& path, const DWORD rights = FILE_READ_ATTRIBUTES,
                         const DWORD sharing = SHARE_ALL, const DWORD flags = FILE_ATTRIBUTE_NORMAL)
        : handle(CreateFileW(path.platformStr().cStr(), rights, sharing, nullptr, OPEN_EXISTING, flags, nullptr)) {}

    ~QueriedFile() {
        if (isOpen()) {
            CloseHandle(handle);
        }
    }

    Optional<int64_t> size() const {
        LARGE_INTEGER bytes;
        if (!isOpen() || !GetFileSizeEx(handle, &bytes)) {
            return {};
        }
        return bytes.QuadPart;
    }

    Optional<BY_HANDLE_FILE_INFORMATION> information() const {
        BY_HANDLE_FILE_INFORMATION result;
        if (!isOpen() || !GetFileInformationByHandle(handle, &result)) {
            return {};
        }
        return result;
    }

private:
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }

    HANDLE handle;
};

uint64_t joinWords(const DWORD high, const DWORD low) {
    return uint64_t{high} << 32 | low;
}

/// Nothing for a missing path. Every other failure gives all attributes.
Optional<DWORD> attributesOf(const Io::Path& path) {
    const auto native = path.platformStr();
    const DWORD attributes = GetFileAttributesW(native.cStr());
    const DWORD error = GetLastError();
    if (attributes == INVALID_FILE_ATTRIBUTES && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
        return {};
    }
    return attributes;
}

FILETIME BY_HANDLE_FILE_INFORMATION::*timeField(const Io::TimeStampType type) {
    switch (type) {
    case Io::TimeStampType::LAST_WRITE:
        return &BY_HANDLE_FILE_INFORMATION::ftLastWriteTime;
    case Io::TimeStampType::LAST_ACCESS:
        return &BY_HANDLE_FILE_INFORMATION::ftLastAccessTime;
    case Io::TimeStampType::CREATION:
        return &BY_HANDLE_FILE_INFORMATION::ftCreationTime;
    }
    TAMRIX_STOP();
}

Stack<WeakPtr<Io::FileSystemObserver>> observers;

void notifyDirectoryCreated(const Io::Path& path) {
    // An observer may register another.
    for (const auto registered = observers; const auto& weak : registered) {
        if (const auto observer = weak.lock()) {
            observer->onDirectoryCreated(path);
        }
    }
}

} // namespace

Optional<Detail::FileIdentity> Detail::identifyFileOrFolder(const Io::Path& path) {
    const auto facts = QueriedFile(path, FILE_READ_ATTRIBUTES, SHARE_ALL, FILE_FLAG_BACKUP_SEMANTICS).information();
    if (!facts) {
        return {};
    }
    return FileIdentity{facts->dwVolumeSerialNumber, joinWords(facts->nFileIndexHigh, facts->nFileIndexLow)};
}

} // namespace Tamrix

namespace Tamrix::Io {

bool fileExists(const Path& path) {
    return (attributesOf(path).valueOr(FILE_ATTRIBUTE_DIRECTORY) & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool dirExists(const Path& path) {
    return (attributesOf(path).valueOr(0) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isLink(const Path& path) {
    return (attributesOf(path).valueOr(0) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool pathExists(const Path& path) {
    return attributesOf(path).hasValue();
}

int64_t fileSize(const Path& path) {
    return QueriedFile(path).size().valueOr(-1);
}

bool fileIsEmptyOrNonExistent(const Path& path) {
    return !fileExists(path) || fileSize(path) == 0;
}

uint64_t fileId(const Path& path) {
    const auto facts = QueriedFile(path).information();
    if (!facts) {
        throw Exception::fileAccess(path);
    }
    return joinWords(facts->nFileIndexHigh, facts->nFileIndexLow);
}

Optional<TimeStamp> getFileTimeStamp(const Path& path, const TimeStampType type) {
    const auto field = timeField(type);
    const auto facts = QueriedFile(path, GENERIC_READ, FILE_SHARE_READ).information();
    if (!facts) {
        return {};
    }
    const FILETIME time = (*facts).*field;
    return TimeStamp{joinWords(time.dwHighDateTime, time.dwLowDateTime)};
}

String::CharBuffer<char> getPathAs8BitCharacters(const Path& path) {
    const auto native = path.platformStr();
    const DWORD needed = GetShortPathNameW(native.cStr(), nullptr, 0);
    if (needed == 0) {
        return {};
    }
    Array<char16_t> shortName(static_cast<int>(needed));
    GetShortPathNameW(native.cStr(), shortName.data(), needed);
    return String(shortName.data()).toAscii('_');
}

bool moveFile(const Path& source, const Path& target, const Flags<CopyFile> flags) {
    if (!flags.has(CopyFile::OVERWRITE) && fileExists(target)) {
        return false;
    }
    return MoveFileExW(source.platformStr().cStr(), target.platformStr().cStr(),
                       MOVEFILE_WRITE_THROUGH | MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING);
}

bool removeFile(const Path& path) {
    return _wunlink(path.platformStr().cStr()) == 0;
}

bool removeDir(const Path& path) {
    return _wrmdir(path.platformStr().cStr()) == 0;
}

bool createDirs(const Path& path) {
    if (path.isEmpty()) {
        return true;
    }
    const String text = path.genericStr() + u'/';
    for (int slash = text.findFirstOf(u'/', 1); slash != String::nPos; slash = text.findFirstOf(u'/', slash + 1)) {
        // dirExists also accepts what cannot be looked up, which steps over the server of a network path.
        const Path prefix(text.getSubstr(0, slash + 1));
        if (dirExists(prefix)) {
            continue;
        }
        if (!CreateDirectoryW(prefix.platformStr().cStr(), nullptr)) {
            return false;
        }
        notifyDirectoryCreated(prefix);
    }
    return true;
}

bool setWorkingDirectory(const Path& path) {
    return SetCurrentDirectoryW(path.platformStr().cStr());
}

Path getUniqueFileName(const Path& path) {
    const auto [folder, stem, extension] = path.split(Path::SplitFlag::WITHOUT_EXTENSION);
    const String suffix = extension.isEmpty() ? String() : u"." + extension;
    Path candidate = path;
    for (int counter = 1; fileExists(candidate); ++counter) {
        candidate = folder / (stem + u" (" + toStr(counter) + u")" + suffix);
    }
    return candidate;
}

void registerFileSystemObserver(WeakPtr<FileSystemObserver> observer) {
    observers.push(std::move(observer));
    observers.removeIf([](const WeakPtr<FileSystemObserver>& weak) { return weak.isExpired(); });
}

} // namespace Tamrix::Io
