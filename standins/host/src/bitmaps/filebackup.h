#pragma once

#include <host/types.h>

#include <filesystem>

namespace HostStandin {

/// Puts a file back as it was, or removes it if there was none, unless what is written meanwhile is kept. When the
/// process is killed first, the next start puts the file back. Image formats open their files themselves, so they
/// cannot be handed a temporary one.
class FileBackup {
public:
    explicit FileBackup(std::u16string_view nativePath);
    FileBackup(const FileBackup&) = delete;
    ~FileBackup();

    /// False when the file is there and no copy could be made: writing would then be unsafe.
    bool isReady() const { return !existed || copied; }
    void keepChanges() { kept = true; }

private:
    const std::filesystem::path file;
    std::filesystem::path copy;
    std::filesystem::path entry;
    bool existed = false;
    bool copied = false;
    bool kept = false;
};

} // namespace HostStandin
