#include "tamrixlib/io/vfs.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filestream.h"

#include <algorithm>

namespace Tamrix::Io {

namespace {

/// The answer of the first system that does not throw.
template <typename TResult>
TResult firstAnswer(const Stack<SharedPtr<VirtualFileSystem>>& systems,
                    TResult (VirtualFileSystem::*ask)(const Path&) const, const Path& path) {
    for (const auto& system : systems) {
        try {
            return (*system.*ask)(path);
        } catch (...) {
            // Throwing is how a system says that it does not have the file.
        }
    }
    throw Exception::fileAccess(path);
}

} // namespace

AutoPtr<SeekableBinaryInputStream> SystemVfs::openForReading(const Path& path) const {
    return makeAuto<FileInputStream>(path);
}

bool SystemVfs::fileExists(const Path& path) const {
    return Io::fileExists(path);
}

uint64_t SystemVfs::fileId(const Path& path) const {
    return Io::fileId(path);
}

int64_t SystemVfs::fileSize(const Path& path) const {
    return Io::fileSize(path);
}

Stack<Path> SystemVfs::getFiles(const Path& directory, const Flags<GetFiles> flags,
                                const ArrayView<const String> extensions) const {
    return Io::getFiles(directory, flags, extensions);
}

AutoPtr<SeekableBinaryInputStream> DirectoryVfs::openForReading(const Path& path) const {
    return makeAuto<FileInputStream>(root / path);
}

bool DirectoryVfs::fileExists(const Path& path) const {
    return Io::fileExists(root / path);
}

uint64_t DirectoryVfs::fileId(const Path& path) const {
    return Io::fileId(root / path);
}

int64_t DirectoryVfs::fileSize(const Path& path) const {
    return Io::fileSize(root / path);
}

Stack<Path> DirectoryVfs::getFiles(const Path& directory, const Flags<GetFiles> flags,
                                   const ArrayView<const String> extensions) const {
    return Io::getFiles(root / directory, flags, extensions);
}

void CombinedVfs::addSystem(SharedPtr<VirtualFileSystem> system) {
    systems.push(std::move(system));
}

AutoPtr<SeekableBinaryInputStream> CombinedVfs::openForReading(const Path& path) const {
    return firstAnswer(systems, &VirtualFileSystem::openForReading, path);
}

bool CombinedVfs::fileExists(const Path& path) const {
    return std::ranges::any_of(systems, [&](const auto& system) { return system->fileExists(path); });
}

uint64_t CombinedVfs::fileId(const Path& path) const {
    return firstAnswer(systems, &VirtualFileSystem::fileId, path);
}

int64_t CombinedVfs::fileSize(const Path& path) const {
    for (const auto& system : systems) {
        if (const int64_t size = system->fileSize(path); size != -1) {
            return size;
        }
    }
    return -1;
}

Stack<Path> CombinedVfs::getFiles(const Path& directory, const Flags<GetFiles> flags,
                                  const ArrayView<const String> extensions) const {
    Stack<Path> files;
    for (const auto& system : systems) {
        files.pushAll(system->getFiles(directory, flags, extensions));
    }
    return files;
}

} // namespace Tamrix::Io
