#include <windows/crtfiles.h>

#include "standins/windows/src/files/openfile.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/directories.h>
#include <windows/diskfaults.h>
#include <windows/paths.h>
#include <windows/text.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <unordered_map>

using namespace WindowsStandin;

namespace {

std::atomic<DiskFault> diskFault = DiskFault::NONE;

/// The files of the descriptors that no stream has taken over yet.
struct DescriptorTable {
    std::mutex mutex;
    std::unordered_map<int, std::shared_ptr<OpenFile>> files;
};

/// A stream keeps its file open, and with it the file's claim to sharing, until `fclose`.
struct Stream {
    std::shared_ptr<OpenFile> file;
};

int descriptorOf(void* const cookie) {
    return static_cast<Stream*>(cookie)->file->descriptor;
}

ssize_t readStream(void* const cookie, char* const bytes, const std::size_t size) {
    if (diskFault == DiskFault::UNREADABLE) {
        errno = EIO;
        return -1;
    }
    return TEMP_FAILURE_RETRY(read(descriptorOf(cookie), bytes, size));
}

/// A short count is how a stream learns of an error.
ssize_t writeStream(void* const cookie, const char* const bytes, const std::size_t size) {
    if (diskFault == DiskFault::FULL) {
        errno = ENOSPC;
        return 0;
    }
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptorOf(cookie), bytes + written, size - written));
        if (count <= 0) {
            break;
        }
        written += count;
    }
    return static_cast<ssize_t>(written);
}

int seekStream(void* const cookie, off64_t* const offset, const int origin) {
    *offset = lseek64(descriptorOf(cookie), *offset, origin);
    return *offset < 0 ? -1 : 0;
}

int closeStream(void* const cookie) {
    delete static_cast<Stream*>(cookie);
    return 0;
}

} // namespace

FailingDisk::FailingDisk(const DiskFault fault) : previous(diskFault.exchange(fault)) {}

FailingDisk::~FailingDisk() {
    diskFault = previous;
}

int _open_osfhandle(const std::intptr_t handle, int /*flags*/) {
    const auto file = findObject<OpenFile>(reinterpret_cast<HANDLE>(handle));
    if (!file) {
        return -1;
    }
    CloseHandle(reinterpret_cast<HANDLE>(handle));
    DescriptorTable& table = immortal<DescriptorTable>();
    const std::lock_guard lock(table.mutex);
    table.files.emplace(file->descriptor, file);
    return file->descriptor;
}

std::FILE* _wfdopen(const int descriptor, const LPCWSTR mode) {
    DescriptorTable& table = immortal<DescriptorTable>();
    const std::lock_guard lock(table.mutex);
    const auto entry = table.files.find(descriptor);
    if (entry == table.files.end()) {
        return nullptr;
    }
    const std::string modeText = toUtf8(textOrEmpty(mode));
    if (modeText.starts_with('a')) {
        fcntl(descriptor, F_SETFL, O_APPEND);
    }

    auto stream = std::make_unique<Stream>(entry->second);
    std::FILE* const result =
        fopencookie(stream.get(), modeText.c_str(), {readStream, writeStream, seekStream, closeStream});
    if (result) {
        stream.release(); // closeStream deletes it
        table.files.erase(entry);
    }
    return result;
}

int _close(const int descriptor) {
    DescriptorTable& table = immortal<DescriptorTable>();
    const std::lock_guard lock(table.mutex);
    return table.files.erase(descriptor) == 1 ? 0 : -1;
}

int _fseeki64(std::FILE* const stream, const std::int64_t offset, const int origin) {
    return fseeko64(stream, offset, origin);
}

std::int64_t _ftelli64(std::FILE* const stream) {
    return ftello64(stream);
}

int _wunlink(const LPCWSTR path) {
    return DeleteFileW(path) ? 0 : -1;
}

int _wrmdir(const LPCWSTR path) {
    return RemoveDirectoryW(path) ? 0 : -1;
}

LPWSTR _wgetcwd(const LPWSTR buffer, const int size) {
    std::error_code error;
    const std::u16string folder = nativePath(std::filesystem::current_path(error).native());
    if (error || std::ssize(folder) >= size) {
        return nullptr;
    }
    copyToBuffer(folder, buffer, size);
    return buffer;
}
