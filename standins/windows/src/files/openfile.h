#pragma once

#include "standins/windows/src/kernel/object.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace WindowsStandin {

/// A file or folder behind a handle. It owns its descriptor.
class OpenFile final : public KernelObject {
public:
    /// The device and the inode.
    using Identity = std::pair<dev_t, ino_t>;

    OpenFile(int descriptor, std::string realPath) : descriptor(descriptor), realPath(std::move(realPath)) {}
    ~OpenFile() override;

    /// Enters the file among those in use, unless its other users conflict. Both arguments are `FILE_SHARE_` bits:
    /// what this user does, and what it lets others do.
    bool claim(Identity file, DWORD uses, DWORD allows);

    /// Whether everyone who uses the file lets it be deleted or renamed.
    static bool allowsDeletion(const std::string& realPath);

    const int descriptor;
    const std::string realPath;

private:
    std::optional<Identity> claimed;
};

} // namespace WindowsStandin
