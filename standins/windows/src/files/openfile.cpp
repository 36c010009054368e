#include "standins/windows/src/files/openfile.h"

#include "standins/windows/src/kernel/immortal.h"

#include <windows/files.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace WindowsStandin {

namespace {

struct Claim {
    const OpenFile* owner;
    DWORD uses;
    DWORD allows;
};

struct ClaimTable {
    std::mutex mutex;
    std::multimap<OpenFile::Identity, Claim> claims;

    bool conflicts(const OpenFile::Identity file, const DWORD uses, const DWORD allows) const {
        const auto [first, last] = claims.equal_range(file);
        return std::any_of(first, last, [&](const auto& entry) {
            return (uses & ~entry.second.allows) != 0 || (entry.second.uses & ~allows) != 0;
        });
    }
};

} // namespace

OpenFile::~OpenFile() {
    if (claimed) {
        ClaimTable& table = immortal<ClaimTable>();
        const std::lock_guard lock(table.mutex);
        const auto [first, last] = table.claims.equal_range(*claimed);
        table.claims.erase(std::find_if(first, last, [this](const auto& entry) { return entry.second.owner == this; }));
    }
    close(descriptor);
}

bool OpenFile::claim(const Identity file, const DWORD uses, const DWORD allows) {
    ClaimTable& table = immortal<ClaimTable>();
    const std::lock_guard lock(table.mutex);
    if (table.conflicts(file, uses, allows)) {
        return false;
    }
    table.claims.emplace(file, Claim{this, uses, allows});
    claimed = file;
    return true;
}

bool OpenFile::allowsDeletion(const std::string& realPath) {
    struct stat facts;
    if (lstat(realPath.c_str(), &facts) != 0) {
        return true;
    }
    ClaimTable& table = immortal<ClaimTable>();
    const std::lock_guard lock(table.mutex);
    return !table.conflicts({facts.st_dev, facts.st_ino}, FILE_SHARE_DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE);
}

} // namespace WindowsStandin
