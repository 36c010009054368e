#include "tests/support/common/folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Testing {

namespace {

std::string makeUniqueFolder(const std::filesystem::path& prefix) {
    std::string name = prefix.string() + "XXXXXX";
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    return name;
}

struct ScratchRoot {
    const std::string path = makeUniqueFolder(std::filesystem::temp_directory_path() / "tamrix-test-");
    const pid_t owner = getpid();

    ~ScratchRoot() {
        // A forked child must not take the folder away from its parent.
        if (getpid() == owner) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

} // namespace

std::string sourceFolder() {
    return SOURCE_FOLDER;
}

std::string binFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string newScratchFolder() {
    static const ScratchRoot root;
    return makeUniqueFolder(root.path + "/");
}

} // namespace Testing
