#include "standins/host/src/files/wholefile.h"

#include <host/lifecycle.h>
#include <windows/paths.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <signal.h>
#include <system_error>
#include <unistd.h>

namespace HostStandin {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

HostError lastSystemError() {
    return HostError(MSTR::FromUTF8(std::generic_category().message(errno) + "."));
}

} // namespace

std::vector<BYTE> readWholeFile(const MSTR& path) {
    const File file(std::fopen(WindowsStandin::realPath(path.str()).c_str(), "rbe"));
    if (!file) {
        throw lastSystemError();
    }
    std::vector<BYTE> bytes;
    std::array<BYTE, 1 << 16> piece;
    while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), file.get())) {
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + size);
    }
    if (std::ferror(file.get())) {
        throw lastSystemError();
    }
    return bytes;
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view BACKUP_EXTENSION = ".bak";

/// One file per unfinished write, named for the writing process and holding the temporary file's path, or the path of
/// a backup copy and the length that it must have.
fs::path journalFolder() {
    return fs::path(WindowsStandin::tamrixHome()) / "unfinished";
}

bool writeAll(const int descriptor, std::span<const BYTE> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes = bytes.subspan(std::size_t(written));
    }
    return true;
}

bool isRunning(const pid_t process) {
    return process == getpid() || kill(process, 0) == 0 || errno == EPERM;
}

/// The file that a copy made by a backup was made of: ".NAME.SUFFIX.bak" beside it. Empty for any other file.
fs::path backedUpFile(const fs::path& copy) {
    const std::string name = copy.filename().string();
    const std::size_t suffix = name.rfind('.', name.size() - BACKUP_EXTENSION.size() - 1);
    if (!name.starts_with('.') || !name.ends_with(BACKUP_EXTENSION) || suffix == std::string::npos || suffix < 2) {
        return {};
    }
    return copy.parent_path() / name.substr(1, suffix - 1);
}

/// A copy that is as long as the file was when it was made is whole, and takes the place of what was left half
/// written; a copy cut short is dropped, since the file was only written after the copy was done.
void putBack(const fs::path& copy, const std::string& size) {
    std::error_code error;
    const fs::path file = backedUpFile(copy);
    if (file.empty() || !fs::is_regular_file(fs::symlink_status(copy, error))) {
        return;
    }
    if (const std::uintmax_t length = fs::file_size(copy, error); !error && std::to_string(length) == size) {
        fs::rename(copy, file, error);
    } else {
        fs::remove(copy, error);
    }
}

/// Only files that the host writes beside their targets are ever touched, whatever the note says.
void clearAway(const std::string& note) {
    const std::size_t lineEnd = note.find('\n');
    const std::string path = note.substr(0, lineEnd);
    std::error_code error;
    if (path.ends_with(".tmp") && fs::path(path).filename().string().starts_with(".")) {
        fs::remove(path, error);
    } else if (path.ends_with(BACKUP_EXTENSION) && lineEnd != std::string::npos) {
        putBack(path, note.substr(lineEnd + 1));
    }
}

} // namespace

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return std::to_string(getpid()) + '-' + std::to_string(counter++) + '-' + std::to_string(std::random_device()());
}

std::string listUnfinished(const std::string& suffix, const std::string& note) {
    std::error_code ignored;
    fs::create_directories(journalFolder(), ignored);
    const std::string entry = (journalFolder() / suffix).string();
    const File file(std::fopen(entry.c_str(), "wbe"));
    if (!file || std::fputs(note.c_str(), file.get()) < 0 || std::fflush(file.get()) != 0) {
        const HostError error = lastSystemError();
        std::remove(entry.c_str());
        throw error;
    }
    return entry;
}

PartialFile::PartialFile(const MSTR& path) : target(finalTarget(WindowsStandin::realPath(path.str()))) {
    std::error_code error;
    if (const fs::file_status status = fs::status(target, error); fs::exists(status) && !fs::is_regular_file(status)) {
        throw HostError(u"It is no file that can be replaced.");
    }
    const fs::path file = target;
    const std::string suffix = uniqueSuffix();
    partial = (file.parent_path() / ("." + file.filename().string() + "." + suffix + ".tmp")).string();

    entry = listUnfinished(suffix, partial);
    descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const HostError error = lastSystemError();
        std::remove(entry.c_str());
        throw error;
    }
}

PartialFile::~PartialFile() {
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (!committed) {
        std::remove(partial.c_str());
    }
    std::remove(entry.c_str());
}

void PartialFile::write(const std::span<const BYTE> bytes) {
    if (!writeAll(descriptor, bytes)) {
        throw lastSystemError();
    }
}

void PartialFile::commit() {
    // Syncing is done for the file, not for the descriptor: what others wrote into it by its name is flushed too.
    const bool synced = fsync(descriptor) == 0;
    const int closing = std::exchange(descriptor, -1);
    if (!synced || close(closing) != 0 || std::rename(partial.c_str(), target.c_str()) != 0) {
        throw lastSystemError();
    }
    committed = true;
    // The rename itself lasts only once the folder is on the disk too.
    if (const int folder = open(fs::path(target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

std::string finalTarget(const std::string& path) {
    fs::path target = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, error); ++hops) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

void replaceWholeFile(const MSTR& path, const std::span<const BYTE> bytes) {
    PartialFile file(path);
    file.write(bytes);
    file.commit();
}

void removeUnfinishedFiles() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(journalFolder(), error)) {
        const std::string name = entry.path().filename().string();
        const pid_t writer = static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10));
        if (writer <= 0 || isRunning(writer)) {
            continue;
        }
        std::string written;
        if (const File note{std::fopen(entry.path().c_str(), "rbe")}) {
            std::array<char, 4096> text{};
            written.assign(text.data(), std::fread(text.data(), 1, text.size() - 1, note.get()));
        }
        clearAway(written);
        fs::remove(entry.path(), error);
    }
}

} // namespace HostStandin
