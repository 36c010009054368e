#include "tamrixlib/io/filestream.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/fileidentity.h"
#include "tamrixlib/utility/debugprint.h"

#include <windows/crtfiles.h>
#include <windows/files.h>

#include <utility>

namespace Tamrix::Io {

namespace {

struct Access {
    const char16_t* runtimeMode;
    DWORD rights;
    DWORD sharing;
    DWORD disposition;
};

/// In the order of FileStreamBase::Mode.
constexpr Access ACCESS_BY_MODE[] = {
    {u"rb", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING},
    {u"wb", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS},
    {u"ab", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS},
};

/// Null on failure.
std::FILE* openRuntimeFile(const Path& path, const Access& access) {
    const auto native = path.platformStr();

    // A hidden or system file can be rewritten only by someone who asks for the same attributes.
    const DWORD current = GetFileAttributesW(native.cStr());
    const DWORD attributes = current == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : current;
    const HANDLE handle =
        CreateFileW(native.cStr(), access.rights, access.sharing, nullptr, access.disposition, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }

    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _wfdopen(descriptor, access.runtimeMode);
    if (!file) {
        _close(descriptor);
    }
    return file;
}

int runtimeOrigin(const SeekOrigin origin) {
    switch (origin) {
    case SeekOrigin::BEGIN:
        return SEEK_SET;
    case SeekOrigin::CURRENT:
        return SEEK_CUR;
    case SeekOrigin::END:
        return SEEK_END;
    }
    TAMRIX_STOP();
}

bool isSameFile(const Path& first, const Path& second) {
    const Optional<Detail::FileIdentity> identity = Detail::identifyFileOrFolder(first);
    return identity && identity == Detail::identifyFileOrFolder(second);
}

} // namespace

FileStreamBase::FileStreamBase(FileStreamBase&& other) noexcept
    : name(std::exchange(other.name, {})),
      file(std::exchange(other.file, nullptr)),
      recordedSize(std::exchange(other.recordedSize, 0)) {}

FileStreamBase& FileStreamBase::operator=(FileStreamBase&& other) {
    if (this != &other) {
        if (file) {
            close();
        }
        name = std::exchange(other.name, {});
        file = std::exchange(other.file, nullptr);
        recordedSize = std::exchange(other.recordedSize, 0);
    }
    return *this;
}

FileStreamBase::~FileStreamBase() {
    if (file) {
        std::fclose(file);
    }
}

void FileStreamBase::openFile(const Path& path, const Mode mode) {
    if (file) {
        throw Exception(u"Opening an instance of FileStream that has already been opened. Current file name: " +
                        name.shownStr() + u" Requested file name: " + path.shownStr());
    }

    // Until all has gone well, the file belongs to an object that closes it.
    FileStreamBase opened;
    opened.name = path;
    opened.file = openRuntimeFile(path, ACCESS_BY_MODE[static_cast<int>(mode)]);
    if (!opened.file) {
        throw Exception::fileAccess(path);
    }
    opened.seek(0, SeekOrigin::END);
    opened.recordedSize = opened.position();
    if (mode != Mode::APPEND) {
        opened.seek(0, SeekOrigin::BEGIN);
    }
    *this = std::move(opened);
}

void FileStreamBase::close() {
    if (!file) {
        throw Exception(u"FileStream has not been opened.");
    }
    const bool closed = std::fclose(std::exchange(file, nullptr)) == 0;
    const Path closedName = std::exchange(name, {});
    recordedSize = 0;
    if (!closed) {
        throw Exception(u"Failed to close the file: " + closedName.shownStr());
    }
}

const Path& FileStreamBase::fileName() const {
    openedFile();
    return name;
}

std::FILE* FileStreamBase::openedFile() const {
    if (!file) {
        throw Exception(u"FileInputStream has not been opened.");
    }
    return file;
}

int64_t FileStreamBase::position() const {
    return _ftelli64(openedFile());
}

void FileStreamBase::seek(const int64_t offset, const SeekOrigin origin) {
    if (_fseeki64(openedFile(), offset, runtimeOrigin(origin)) != 0) {
        throwFileAccess();
    }
}

void FileStreamBase::throwFileAccess() const {
    throw Exception::fileAccess(name);
}

FileInputStream::FileInputStream(const Path& path) {
    open(path);
}

FileInputStream::FileInputStream(FileInputStream&& other) noexcept : FileStreamBase(std::move(other)) {}

FileInputStream& FileInputStream::operator=(FileInputStream&& other) {
    FileStreamBase::operator=(std::move(other));
    return *this;
}

void FileInputStream::open(const Path& path) {
    openFile(path, Mode::READ);
}

int64_t FileInputStream::tellg() const {
    return position();
}

void FileInputStream::seekgImpl(const int64_t offset, const SeekOrigin origin) {
    const int64_t current = origin == SeekOrigin::CURRENT ? position() : 0;
    const int64_t target = Detail::seekTarget(offset, origin, current, sizeAtOpening());
    if (target > sizeAtOpening()) {
        debugPrint("Io::FileInputStream::seekg failed: desiredPosition:", target, ", mFileSize: ", sizeAtOpening());
        throwFileAccess();
    }
    seek(offset, origin);
}

int64_t FileInputStream::readImpl(void* buffer, const int64_t size) {
    std::FILE* source = openedFile();
    const auto count = static_cast<int64_t>(std::fread(buffer, 1, size, source));
    if (count < size && std::ferror(source)) {
        // A short count alone would pass for the end of the file.
        std::clearerr(source);
        throwFileAccess();
    }
    return count;
}

bool FileInputStream::eofImpl() const {
    return std::feof(openedFile()) != 0;
}

FileOutputStream::FileOutputStream(const Path& path, const Flags<Open> flags) {
    open(path, flags);
}

FileOutputStream::FileOutputStream(FileOutputStream&& other) noexcept : FileStreamBase(std::move(other)) {}

FileOutputStream& FileOutputStream::operator=(FileOutputStream&& other) {
    FileStreamBase::operator=(std::move(other));
    return *this;
}

void FileOutputStream::open(const Path& path, const Flags<Open> flags) {
    openFile(path, flags.has(Open::APPEND) ? Mode::APPEND : Mode::WRITE);
}

void FileOutputStream::flush() {
    if (std::fflush(openedFile()) != 0) {
        throwFileAccess();
    }
}

int64_t FileOutputStream::tellp() const {
    return position();
}

void FileOutputStream::seekpImpl(const int64_t offset, const SeekOrigin origin) {
    seek(offset, origin);
}

void FileOutputStream::writeImpl(const void* data, const int64_t size) {
    if (static_cast<int64_t>(std::fwrite(data, 1, size, openedFile())) != size) {
        throwFileAccess();
    }
}

int64_t forwardStreamToFile(BinaryInputStream& input, const Path& path) {
    return forwardStreamToFile(input, path, [](int64_t) {});
}

int64_t forwardStreamToFile(BinaryInputStream& input, const Path& path, const ForwardProgress& progress) {
    // Outside the try block: a file that could not be opened is untouched, and not ours to remove.
    FileOutputStream opened(path);
    try {
        FileOutputStream output = std::move(opened);
        const int64_t total = forwardStreamTo(input, output, progress);
        output.close();
        return total;
    } catch (...) {
        removeFile(path);
        throw;
    }
}

bool copyFile(const Path& source, const Path& target, const Flags<CopyFile> flags) {
    if (fileExists(target) && (!flags.has(CopyFile::OVERWRITE) || isSameFile(source, target))) {
        return false;
    }
    FileInputStream input(source);
    FileOutputStream output(target);
    uint8_t chunk[4096];
    while (const int64_t count = input.read(chunk, sizeof(chunk))) {
        output.write(chunk, count);
    }
    output.flush();
    return fileExists(target) && fileSize(target) == fileSize(source);
}

} // namespace Tamrix::Io
